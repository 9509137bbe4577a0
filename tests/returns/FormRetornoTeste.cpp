/*
 * A test fixture for the return readers: each test gets a private in-memory database with the
 * schema and routines, a payment 1, and a form published as F_Processar_Retorno. The helpers
 * insert payments, items and transfers and write a return file whose path goes to the form, so a
 * reading run next opens it. Any unexpected dialog fails the test. LinhasDe turns the rows a
 * reading left in a query into plain values for comparison.
 */
#include "tests/returns/FormRetornoTeste.h"

#include "database/CriarBanco.h"
#include "database/Rotinas.h"

#include <QFile>

namespace kelto::teste {

FormRetornoTeste::FormRetornoTeste()
{
    ConfiguraQ_Retorno(q_retorno, upd_retorno);
    // The name matches the Database built in BaseRetorno, which is how this query reaches the
    // fixture's connection.
    q_localiza.setDatabaseName(QStringLiteral("Data_Base"));
    q_localiza.SQL.Add(QStringLiteral("select sequencial_item_pagamento from KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                      " where id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade"));
}

// Reads every record from the first to the end, each field as a string, then goes back to the
// first so the caller finds the query at its start. The field order must follow LinhaLida's
// members, since they are filled by position.
std::vector<LinhaLida> LinhasDe(Query& q)
{
    std::vector<LinhaLida> r;
    q.First();
    auto s = [&q](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsString(); };
    while (!q.Eof()) {
        r.push_back({s("ID"),
                     s("SITUACAO"),
                     s("FORNECEDOR"),
                     s("BANCO"),
                     s("AGENCIA"),
                     s("CAMPO_TOTAL"),
                     s("NUMERO_PAGAMENTO"),
                     s("VALOR_DOCUMENTO"),
                     s("VALOR_PAGAMENTO"),
                     s("FORMA_PAGAMENTO"),
                     s("DATA_VENCIMENTO"),
                     s("DATA_PAGAMENTO"),
                     s("IR1"),
                     s("IR2"),
                     s("NUMERO_TITULO"),
                     s("TIPO"),
                     s("CODIGO_BANCO"),
                     s("ID_TITULO_PAGAR_MODALIDADE"),
                     s("AGENDAMENTO"),
                     s("TIPO_DOCUMENTO"),
                     s("IR3"),
                     s("IR4"),
                     s("IR5"),
                     s("CONTA_CORRENTE"),
                     s("DIGITO_CONTA_CORRENTE")});
        q.Next();
    }
    q.First();
    return r;
}

BaseRetorno::BaseRetorno()
{
    sql::ConnectionOptions o;
    o.path = QStringLiteral(":memory:");
    conexao = sql::Connection::open(o);
    db::AplicarEsquema(*conexao);
    db::RegistrarRotinas(*conexao);
    // Foreign keys are off, so tests can insert items without every row they point to.
    conexao->execScript(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // Every test starts with payment 1 in situation 'E', which the return tests treat as sent;
    // items default to it.
    pagamento(1, 'E');
    banco = std::make_unique<Database>(QStringLiteral("Data_Base"));
    // The Database wraps the same connection the helpers write through, so both see the same rows.
    banco->setHandle(conexao.get());
    // An unexpected dialog is reported as a test failure instead of waiting for an answer.
    dialogos.onUnexpected = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    seam = std::make_unique<ui::ScopedDialogs>(dialogos);
    form = std::make_unique<FormRetornoTeste>();
    // Readings take this global form; le() passes it on.
    F_Processar_Retorno = form.get();
}

BaseRetorno::~BaseRetorno()
{
    // The form is released before the database it was created after.
    form.reset();
    banco.reset();
}

void BaseRetorno::pagamento(qint64 seq, char situacao)
{
    exec(QStringLiteral("INSERT INTO KELTO_FIN__PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA,"
                        " SEQUENCIAL_CONTA_CORRENTE, DATA, DATA_PAGAMENTO, SITUACAO) VALUES (%1, 1, 1, 45365, 45365, '%2')")
             .arg(seq)
             .arg(QLatin1Char(situacao)));
}

void BaseRetorno::item(qint64 seq, qint64 titulo, qint64 modalidade, const char* retorno, qint64 pagamento)
{
    // QString::arg fills the lowest-numbered placeholder first, so the payment, passed last, lands
    // in %5 although it comes first among the values. A null `retorno` becomes SQL NULL, anything
    // else a quoted text.
    exec(QStringLiteral("INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO,"
                        " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO)"
                        " VALUES (%1, %5, %2, %3, %4)")
             .arg(seq)
             .arg(titulo)
             .arg(modalidade)
             .arg(retorno ? QStringLiteral("'%1'").arg(QLatin1String(retorno)) : QStringLiteral("NULL"))
             .arg(pagamento));
}

void BaseRetorno::transferencia(qint64 id, const char* retorno)
{
    // Every transfer belongs to payment 1, with destination account 2, value 10 and modality '01'.
    exec(QStringLiteral("INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA (ID_ITEM_PAGAMENTO_TRANSF,"
                        " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_DESTINO, VALOR, MODALIDADE_PAGAMENTO, RETORNO)"
                        " VALUES (%1, 1, 2, 10, '01', %2)")
             .arg(id)
             .arg(retorno ? QStringLiteral("'%1'").arg(QLatin1String(retorno)) : QStringLiteral("NULL")));
}

// First column of the first row; no row and a NULL both give an empty string.
QString BaseRetorno::coluna(const QString& sql)
{
    auto st = conexao->prepare(sql);
    if (!st->step()) return {};
    const QVariant v = st->column(0);
    return v.isNull() ? QString() : v.toString();
}

QString BaseRetorno::arquivo(const QStringList& linhas, const QString& nome)
{
    QByteArray bytes;
    // Each line goes out in Latin-1 with CR LF after it, the last one included.
    for (const QString& l : linhas) bytes += l.toLatin1() + "\r\n";
    return arquivoBytes(bytes, nome);
}

QString BaseRetorno::arquivoBytes(const QByteArray& bytes, const QString& nome)
{
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    // A file that cannot be opened is reported, and the step still goes on.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) ADD_FAILURE() << "cannot write " << caminho.toStdString();
    f.write(bytes);
    f.close();
    // Pointing the form at the file makes the next reading open it.
    form->edit2 = caminho;
    return caminho;
}

QString Registro(std::initializer_list<std::pair<int, QString>> campos)
{
    // Fields go in at 1-based positions over 240 blanks. A field running past the end widens the
    // record with blanks: 4 characters at 239 make it 242 long. A later field overwrites any
    // earlier one it overlaps.
    QString l(240, u' ');
    for (const auto& [de, texto] : campos) {
        if (l.size() < de - 1 + texto.size()) l = l.leftJustified(de - 1 + texto.size(), u' ');
        l.replace(de - 1, texto.size(), texto);
    }
    return l;
}

}  // namespace kelto::teste
