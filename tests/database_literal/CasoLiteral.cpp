/*
 * Runs one table row of literal SQL against its own fresh copy of the demo database and checks the
 * result. Roda creates a BancoLiteral, can open a transaction, runs the setup statements, then
 * fills a Query with the saved lines and the case's lines. It binds the parameters and either
 * opens the query or executes it, depending on whether the first line starts with "select". Rows
 * read are flattened to "a|b" strings and compared, while other statements are checked by rows
 * affected. After a rollback, an optional follow-up statement checks what persisted.
 */
#include "tests/database_literal/CasoLiteral.h"

#include "platform/core/Excecoes.h"
#include "platform/data/Query.h"
#include "tests/database_literal/BancoLiteral.h"

#include <gtest/gtest.h>

namespace kelto::teste {
namespace {

QString Texto(const char* s) { return QString::fromUtf8(s); }

// Turns each C string into one QString line, keeping the order.
QStringList Lista(const Linhas& l)
{
    QStringList r;
    for (const char* s : l) r << Texto(s);
    return r;
}

// Closes the query first, so a query that is already open can take a new text; each string becomes
// one line of SQL.
void Preenche(Query& q, const QStringList& linhas)
{
    q.Close();
    q.SQL.Clear();
    for (const QString& l : linhas) q.SQL.Add(l);
}

// Uses value(0), so an empty list gives "" and is treated as a statement to execute; leading
// blanks such as " SELECT 1 " still count as a select.
bool EhConsulta(const QStringList& linhas)
{
    const QString t = linhas.value(0).trimmed();
    return t.startsWith(QLatin1String("select"), Qt::CaseInsensitive);
}

// One string per row, with fields joined by '|' and NULL shown as "~"; with no named columns every
// field is read in order. For example the values 1001, 1 and NULL give "1001|1|~".
QStringList Le(Query& q, const Linhas& colunas)
{
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList cols;
        if (colunas.empty()) {
            for (int i = 0; i < q.FieldCount(); ++i)
                cols << (q.Fields(i).IsNull() ? QStringLiteral("~") : q.Fields(i).AsString());
        } else {
            for (const char* c : colunas) {
                Field& f = q.FieldByName(Texto(c));
                cols << (f.IsNull() ? QStringLiteral("~") : f.AsString());
            }
        }
        r << cols.join(u'|');
    }
    return r;
}

// Runs one setup or follow-up statement with no parameters; a select is opened and its rows are
// discarded.
void Executa(const Linhas& linhas)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    Preenche(q, Lista(linhas));
    if (EhConsulta(Lista(linhas)))
        q.Open();
    else
        q.ExecSQL();
}

// Each value is given as text and converted for its type, so Float "2" binds 2.0 and Nulo clears
// the parameter.
void Vincula(Query& q, const std::vector<Par>& params)
{
    for (const Par& p : params) {
        Param& par = q.ParamByName(Texto(p.nome));
        const QString v = Texto(p.valor);
        switch (p.tipo) {
        case Tipo::Float: par.setAsFloat(v.toDouble()); break;
        case Tipo::Integer: par.setAsInteger(v.toLongLong()); break;
        case Tipo::Texto: par.setAsString(v); break;
        case Tipo::Nulo: par.Clear(); break;
        // Binds a date read from the database: the payment key in valor selects that payment's
        // data_pagamento through a second query on the same connection.
        case Tipo::DataDoPagamento: {
            // As Q_Pagamento gives it to the generators.
            Query pg;
            pg.setDatabaseName(QStringLiteral("Data_Base"));
            pg.SQL.Add(
                QStringLiteral("select data_pagamento from kelto_fin.pagamento_eletronico where sequencial_pagamento = :p"));
            pg.ParamByName(QStringLiteral("p")).setAsFloat(v.toDouble());
            pg.Open();
            par.setAsDate(pg.FieldByName(QStringLiteral("data_pagamento")).AsDateTime());
            break;
        }
        }
    }
}

}  // namespace

void Roda(const Caso& caso, const QStringList& antes)
{
    // A new copy of the demo for this case only; its destructor deletes the file even when the
    // case fails.
    BancoLiteral banco;
    // The transaction starts before the setup statements, so the rollback undoes the setup as well
    // as the statement.
    if (caso.emTransacao) banco.database().StartTransaction();
    for (const Linhas& p : caso.preparo) Executa(p);

    const QStringList sql = antes + Lista(caso.sql);
    Query q;
    // Lower case on purpose, since the database is looked up by name without regard to case.
    q.setDatabaseName(QStringLiteral("data_base"));  // found without regard to case
    Preenche(q, sql);
    // Parameters are bound outside the try, and the case returns right after the check, skipping
    // the rollback and the follow-up.
    if (caso.falha) {
        Vincula(q, caso.params);
        EXPECT_THROW(EhConsulta(sql) ? q.Open() : q.ExecSQL(), EDatabaseError);
        return;
    }
    // Any kelto::Exception is recorded as a failure and ends the case before the rollback and the
    // follow-up.
    try {
        Vincula(q, caso.params);
        if (EhConsulta(sql)) {
            q.Open();
            const QStringList lidas = Le(q, caso.colunas);
            // With a count, only that many leading rows are compared; lidas {} with contagem 2
            // checks the count alone.
            if (caso.contagem >= 0) {
                EXPECT_EQ(lidas.size(), caso.contagem);
                EXPECT_EQ(lidas.mid(0, static_cast<int>(caso.lidas.size())).join(u'\n').toStdString(),
                          Lista(caso.lidas).join(u'\n').toStdString());
            } else {
                EXPECT_EQ(lidas.join(u'\n').toStdString(), Lista(caso.lidas).join(u'\n').toStdString());
            }
            q.Close();
        } else {
            q.ExecSQL();
            if (caso.afetadas >= 0) {
                EXPECT_EQ(q.RowsAffected(), caso.afetadas);
            }
        }
    } catch (const kelto::Exception& e) {
        ADD_FAILURE() << "raised: " << e.Message().toStdString();
        return;
    }
    // The rollback comes before the follow-up, so the follow-up sees only what outlived it, such
    // as a row committed inside the statement's own block.
    if (caso.emTransacao) banco.database().Rollback();

    // The follow-up reads all its columns; a statement that is not a select only has to run
    // without throwing.
    if (!caso.depois.empty()) {
        Query d;
        d.setDatabaseName(QStringLiteral("Data_Base"));
        Preenche(d, Lista(caso.depois));
        if (EhConsulta(Lista(caso.depois))) {
            d.Open();
            EXPECT_EQ(Le(d, {}).join(u'\n').toStdString(), Lista(caso.depoisLidas).join(u'\n').toStdString()) << "afterwards";
        } else {
            EXPECT_NO_THROW(d.ExecSQL()) << "afterwards";
        }
    }
}

}  // namespace kelto::teste
