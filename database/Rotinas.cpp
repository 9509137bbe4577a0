/*
 * Installs, once per process, an open hook that registers the SQL-callable routines on each
 * connection. MensagemErro turns engine and conversion messages into Portuguese user text, using
 * the first regular expression that matches. SET_EMPRESA stores a company in the session.
 * GET_EMPRESA and both inconsistency procedures read it, and a null company means every company.
 * The other routines keep digits only and list the titles paid by a bank movement.
 */
#include "database/Rotinas.h"

#include "platform/core/Excecoes.h"
#include "platform/sqlite/Connection.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <mutex>

namespace kelto::db {
namespace {

// SQLite names "KELTO_FIN__BANCO" back in the form the user knows: "KELTO_FIN.BANCO".
QString NomeOracle(QString nome)
{
    // Trimmed because the captured names in the messages are followed by the engine's separators.
    nome = nome.trimmed();
    nome.replace(QLatin1String("__"), QLatin1String("."));
    return nome;
}

// The pattern, and the function that builds the user text from its match.
struct Regra {
    QRegularExpression padrao;
    QString (*texto)(const QRegularExpressionMatch&);
};

QString campos(const QRegularExpressionMatch& m)
{
    QStringList nomes;
    // The comma-separated captures become one list: "KELTO_FIN__BANCO.A,KELTO_FIN__BANCO.B" gives
    // "KELTO_FIN.BANCO.A, KELTO_FIN.BANCO.B".
    for (const QString& n : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) nomes << NomeOracle(n);
    return nomes.join(QLatin1String(", "));
}

const QVector<Regra>& Regras()
{
    using O = QRegularExpression;
    // Order matters because the first match wins. The conversion rule that quotes a value comes
    // before the generic one, so the quoted value reaches the user.
    static const QVector<Regra> r = {
        {O(QStringLiteral("UNIQUE constraint failed: ([^\\n]+)")),
         [](const QRegularExpressionMatch& m) {
             return QStringLiteral("Registro já cadastrado: já existe outro com o mesmo valor em %1.").arg(campos(m));
         }},
        {O(QStringLiteral("PRIMARY KEY constraint failed|constraint failed: PRIMARY KEY")),
         [](const QRegularExpressionMatch&) { return QStringLiteral("Registro já cadastrado: a chave informada já existe."); }},
        {O(QStringLiteral("NOT NULL constraint failed: ([^\\n]+)")),
         [](const QRegularExpressionMatch& m) { return QStringLiteral("Campo obrigatório não preenchido: %1.").arg(campos(m)); }},
        {O(QStringLiteral("FOREIGN KEY constraint failed")),
         [](const QRegularExpressionMatch&) {
             return QStringLiteral("O registro está relacionado a outro: a referência informada não existe, "
                                   "ou há registros que dependem deste.");
         }},
        {O(QStringLiteral("CHECK constraint failed: ([^\\n]+)")),
         [](const QRegularExpressionMatch& m) {
             // The CHECK rule's name goes through the same "__" to "." rewrite.
             return QStringLiteral("Valor não permitido: a regra %1 não foi atendida.").arg(NomeOracle(m.captured(1)));
         }},
        {O(QStringLiteral("database (table )?is locked|database is busy|SQLITE_BUSY")),
         [](const QRegularExpressionMatch&) {
             // Matches both lock wording and the busy code.
             return QStringLiteral(
                 "O banco de dados está ocupado por outra estação. Aguarde alguns instantes e tente novamente.");
         }},
        {O(QStringLiteral("no such table: ([^\\s]+)")),
         [](const QRegularExpressionMatch& m) {
             return QStringLiteral("A tabela %1 não existe no banco de dados.").arg(NomeOracle(m.captured(1)));
         }},
        {O(QStringLiteral("no such column: ([^\\s]+)")),
         [](const QRegularExpressionMatch& m) {
             return QStringLiteral("A coluna %1 não existe no banco de dados.").arg(NomeOracle(m.captured(1)));
         }},
        {O(QStringLiteral("Value out of range for field '([^']*)'")),
         [](const QRegularExpressionMatch& m) {
             // Shows the field name as captured, without the rewrite.
             return QStringLiteral("O valor está fora da faixa aceita pelo campo %1.").arg(m.captured(1));
         }},
        {O(QStringLiteral("string or blob too big|too big|value too large|too large|grande demais"), O::CaseInsensitiveOption),
         [](const QRegularExpressionMatch&) { return QStringLiteral("Um valor informado é maior do que o campo permite."); }},
        // Conversion failures of the data layer (EConvertError), in its own words or Delphi's.
        {O(QStringLiteral("'([^']*)' (is not a valid|não é um(a)? (valor|número|data|hora)[^']*válid)"),
           O::CaseInsensitiveOption),
         [](const QRegularExpressionMatch& m) {
             // Also catches Inteiro's own failure: "'abc' is not a valid floating point value"
             // becomes a message quoting abc.
             return QStringLiteral("O valor '%1' não pôde ser convertido para o tipo do campo.").arg(m.captured(1));
         }},
        {O(QStringLiteral("is not a valid (integer|floating point|date|time|number)|conversion failed|"
                          "não pode ser convertid|falha (na|de) convers|inválido para conversão"),
           O::CaseInsensitiveOption),
         [](const QRegularExpressionMatch&) {
             return QStringLiteral("Um valor informado não pôde ser convertido para o tipo do campo.");
         }},
    };
    // Built once on first use, in a function-local static.
    return r;
}

// Goes through double and rounds half away from zero: "2.5" gives 3, "2.4" gives 2. Text that is
// not numeric throws EConvertError.
qint64 Inteiro(const QVariant& v)
{
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    return static_cast<qint64>(std::llround(d));
}

void GravaInconsistencia(sql::Connection& c)
{
    // Null when SET_EMPRESA was not run, so the ?1 IS NULL branch then copies every company's
    // rows.
    QVariant empresa = c.sessionValue(QString::fromLatin1(kChaveEmpresa));
    auto st = c.prepare(QStringLiteral(
        "INSERT INTO KELTO_FIS__INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
        "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO FROM KELTO_FIS__INCONSISTENCIA_ORIGEM "
        " WHERE (?1 IS NULL OR CODIGO_EMPRESA = ?1)"));
    st->bind(1, empresa);
    // Steps until done to run the statement; an INSERT gives no rows.
    while (st->step()) {}
}

void ZeraInconsistencia(sql::Connection& c)
{
    // What was shown for this company is done with; the block that calls this empties the rest.
    QVariant empresa = c.sessionValue(QString::fromLatin1(kChaveEmpresa));
    // The same company filter as GravaInconsistencia: a null company deletes every row.
    auto st = c.prepare(
        QStringLiteral("DELETE FROM KELTO_FIS__INCONSISTENCIA_CONTABILIZACAO WHERE (?1 IS NULL OR CODIGO_EMPRESA = ?1)"));
    st->bind(1, empresa);
    while (st->step()) {}
}

QVariant TitulosPagosCheque(sql::Connection& c, const QVariant& movimento)
{
    // A null or missing movement gives SQL NULL without touching the database.
    if (!movimento.isValid() || movimento.isNull()) return {};
    auto st =
        c.prepare(QStringLiteral("SELECT T.NUMERO_TITULO FROM KELTO_FIN__PAGAMENTO_TITULO P "
                                 "  JOIN KELTO_FIN__TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR "
                                 " WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = ?1 "
                                 " ORDER BY T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_PAGAR"));
    // A non-numeric movement throws here, through Inteiro.
    st->bind(1, Inteiro(movimento));
    QStringList titulos;
    while (st->step()) titulos << st->column(0).toString().trimmed();
    // NULL rather than an empty string when the movement paid no title.
    if (titulos.isEmpty()) return {};
    // Sorted by title number, then by sequence, and joined with ", ", e.g. "12, 15".
    return titulos.join(QLatin1String(", "));
}

}  // namespace

// Text that no rule matches is returned as it came.
QString MensagemErro(const QString& mensagemTecnica)
{
    for (const Regra& r : Regras()) {
        QRegularExpressionMatch m = r.padrao.match(mensagemTecnica);
        if (m.hasMatch()) return r.texto(m);
    }
    return mensagemTecnica;
}

// Appends to what digitos already holds. It grows by the whole input first, then shrinks to the
// digits written: "12.345-6" appends "123456".
void SoNumero(QByteArrayView texto, QByteArray& digitos)
{
    const qsizetype inicio = digitos.size();
    digitos.resize(inicio + texto.size());
    char* d = digitos.data() + inicio;
    for (char c : texto)
        if (c >= '0' && c <= '9') *d++ = c;
    digitos.resize(d - digitos.constData());
}

void RegistrarRotinas(sql::Connection& c)
{
    using Args = QVector<QVariant>;
    c.registerProcedure(QStringLiteral("KELTO.SET_NLS_PARAMETERS"), [](sql::Connection&, const Args&) {
        // The engine's formats are fixed (day counts, decimal point); nothing to set.
        return QVariant();
    });
    // Exactly one argument. A null or invalid value clears the session company; any other value is
    // stored rounded to an integer.
    c.registerProcedure(QStringLiteral("KELTO.PKG_KELTO.SET_EMPRESA"), [](sql::Connection& s, const Args& a) {
        if (a.size() != 1) throw EDatabaseError(QStringLiteral("SET_EMPRESA espera um argumento"));
        QVariant v = a[0];
        s.setSessionValue(QString::fromLatin1(kChaveEmpresa), v.isNull() || !v.isValid() ? QVariant() : QVariant(Inteiro(v)));
        return QVariant();
    });
    // Null until SET_EMPRESA ran in this session: a host that attaches its own connection sets it.
    c.registerFunction(QStringLiteral("KELTO.PKG_KELTO.GET_EMPRESA"), 0,
                       [](sql::Connection& s, const Args&) { return s.sessionValue(QString::fromLatin1(kChaveEmpresa)); });
    c.registerFunction(QStringLiteral("KELTO.PKG_ERRO.MENSAGEM_ERRO"), 1, [](sql::Connection&, const Args& a) {
        // NULL in gives NULL out.
        if (a[0].isNull() || !a[0].isValid()) return QVariant();
        return QVariant(MensagemErro(a[0].toString()));
    });
    // Called on every row of a send's items: bytes in, bytes out.
    c.registerTextFunction(QStringLiteral("KELTO.SO_NUMERO"), SoNumero);
    c.registerProcedure(QStringLiteral("KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"),
                        [](sql::Connection& s, const Args&) {
                            GravaInconsistencia(s);
                            return QVariant();
                        });
    c.registerProcedure(QStringLiteral("KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"),
                        [](sql::Connection& s, const Args&) {
                            ZeraInconsistencia(s);
                            return QVariant();
                        });
    c.registerFunction(QStringLiteral("KELTO_FIN.F_TITULOS_PAGOS_CHEQUE"), 1,
                       [](sql::Connection& s, const Args& a) { return TitulosPagosCheque(s, a[0]); });
}

// Only the first call adds the hook; later calls do nothing.
void InstalarRotinas()
{
    static std::once_flag uma;
    std::call_once(uma, [] { sql::Connection::addOpenHook([](sql::Connection& c) { RegistrarRotinas(c); }); });
}

}  // namespace kelto::db
