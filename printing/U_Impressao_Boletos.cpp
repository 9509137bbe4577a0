/*
 * Prints bank payment slips on the text printer. Each of the five entries checks the host's
 * objects, then hands ImprimeBoletos a layout that places one title's fields on one page.
 * ImprimeBoletos walks the title rows twice with the same numbering from numero_primeiro_boleto.
 * The first pass lays out every page and discards the job on any error. The second pass stores
 * each title's number, marks it sent and hands the job over, all inside one print unit that is
 * confirmed only after the printer is closed.
 */
#include "printing/U_Impressao_Boletos.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "printing/UnidadeImpressao.h"
#include "shared/U_Datamodule_Library.h"
#include "shared/U_RotinasSistema.h"

#include <QDir>

namespace kelto {
namespace boleto {

QString Numero(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }
QString Moeda(double v) { return CurrToStrF(v); }
// The slip number goes through the float formatter, so it prints with thousands separators.
QString Inteiro(qint64 v) { return FormatFloat(QStringLiteral("#,##0"), double(v)); }

namespace {

// Both read the named column from the row the title set is currently on.
QString Texto(DataSet& t, const char* coluna) { return t.FieldByName(QString::fromLatin1(coluna)).AsString(); }
double Valor(DataSet& t, const char* coluna) { return t.FieldByName(QString::fromLatin1(coluna)).AsFloat(); }

// A text that ends just before column `antesDe`. One longer than the room left starts at the
// first column rather than failing the whole run.
void ImpDireita(TRDprint& p, int linha, int antesDe, const QString& texto, TFonte fonte = {})
{
    // Example: antesDe 72 and "1.234,56" (8 characters) start at column 64, filling 64..71. A text
    // of 80 characters starts at column 1.
    const int coluna = std::max(1, antesDe - int(texto.size()));
    // A default-constructed font counts as none, so plain Imp is used.
    if (fonte)
        p.ImpF(linha, coluna, texto, fonte);
    else
        p.Imp(linha, coluna, texto);
}

constexpr TFonte kNegrito12 = TFonte(TEstiloFonte::negrito) | TEstiloFonte::comp12;
constexpr TFonte kComp12 = TFonte(TEstiloFonte::comp12);
constexpr TFonte kComp17 = TFonte(TEstiloFonte::comp17);
constexpr TFonte kComp20 = TFonte(TEstiloFonte::comp20);

void MarcaEnviado(qint64 numero, qint64 sequencial)
{
    Query upd;
    upd.setDatabaseName(QStringLiteral("data_base"));
    upd.SQL.Add(QStringLiteral("update KELTO_FIN.TITULO_RECEBER"));
    // The bank number and SITUACAO 'I' are set by the same statement, so a title gets both or
    // neither.
    upd.SQL.Add(QStringLiteral("set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'"));
    upd.SQL.Add(QStringLiteral("where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
    upd.ParamByName(QStringLiteral("numero_titulo_banco")).setAsInteger(numero);
    upd.ParamByName(QStringLiteral("sequencial_titulo_receber")).setAsInteger(sequencial);
    upd.ExecSQL();
    // No commit per title: the run's unit keeps the numbers once the job was handed over, so a
    // run cut short before it leaves every title to be printed again.
}

// The invoice numbers of a title, over two lines at 20 cpi, when the company is a cooperative.
void NotasFiscais(DataSet& t, TRDprint& p, int linha)
{
    const QVariant cooperativa = LeConfiguracao(QStringLiteral("CODIGO_COOPERATIVA"));
    // Nothing is printed unless the CODIGO_COOPERATIVA setting exists and is above zero.
    if (cooperativa.isNull() || cooperativa.toDouble() <= 0) return;
    Query q;
    q.setDatabaseName(QStringLiteral("data_base"));
    q.SQL.Add(QStringLiteral("Select Observacao2 from Kelto_Fin.Titulo_Receber_Observacao "));
    q.SQL.Add(QStringLiteral(" where sequencial_titulo_receber = :seq "));
    q.ParamByName(QStringLiteral("seq")).setAsInteger(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsLargeInt());
    q.Open();
    // A title without observation rows gets no invoice line.
    if (q.IsEmpty()) return;
    QString notas = QStringLiteral("Nota Fiscal: ") + q.FieldByName(QStringLiteral("Observacao2")).AsString();
    // Each later row is joined with "/": rows 123, 124 and 125 give "Nota Fiscal: 123/124/125".
    for (q.Next(); !q.Eof(); q.Next()) notas += u'/' + q.FieldByName(QStringLiteral("Observacao2")).AsString();
    // The first 55 characters go on linha and up to 111 more on the line below. The second line is
    // skipped when nothing is left.
    p.ImpF(linha, 1, notas.left(55), kComp20);
    const QString resto = notas.mid(55, 111);
    if (!resto.isEmpty()) p.ImpF(linha + 1, 1, resto, kComp20);
}

QString EnderecoBairro(DataSet& t) { return Texto(t, "ENDERECO") + QStringLiteral(" - ") + Texto(t, "BAIRRO"); }
QString CepCidade(DataSet& t) { return Texto(t, "CEP") + QStringLiteral(" - ") + Texto(t, "CIDADE"); }
QString CepCidadeUf(DataSet& t) { return CepCidade(t) + QStringLiteral(" - ") + Texto(t, "UF"); }
QString Sacado(DataSet& t) { return Texto(t, "RAZAO_SOCIAL") + QStringLiteral(" - ") + Texto(t, "CNPJ_CLIENTE"); }

}  // namespace

void ImprimeBoletos(DataSet& titulos, TRDprint& p, const std::optional<PaginaBoleto>& pagina, const LeiauteBoleto& leiaute)
{
    titulos.Open();
    // The first number is read once, from the row current after Open. Each title, in row order,
    // then gets the next number.
    const qint64 primeiro = titulos.FieldByName(QStringLiteral("numero_primeiro_boleto")).AsLargeInt();
    titulos.First();
    // Without a page, the printer keeps its own page settings. With one, font, columns and lines
    // are replaced, and lines per inch only when the page gives them.
    if (pagina) {
        p.FonteTamanhoPadrao = pagina->fonte;
        p.TamanhoQteColunas = pagina->colunas;
        p.TamanhoQteLinhas = pagina->linhas;
        if (pagina->lpp) p.TamanhoQteLPP = *pagina->lpp;
    }
    // Whatever could refuse the job comes first: a queue that cannot take it, a text off the form
    // or a character the printer lacks.
    VerificaFilaImpressao(p.Fila);
    p.Abrir();
    try {
        for (qint64 numero = primeiro; !titulos.Eof(); ++numero) {
            // The layout gets the same number the second pass will store for this title.
            leiaute(titulos, p, numero);
            titulos.Next();
            // The page break comes only between titles, so no empty page follows the last one.
            if (!titulos.Eof()) p.Novapagina();
        }
        p.VerificaPaginas();
    } catch (...) {
        p.Descarta();
        throw;
    }
    // The run is one unit: numbered and marked together, kept once the job was handed over.
    UnidadeImpressao unidade;
    QString pdf;
    try {
        // This pass must walk the rows in the same order and from the same first number as the
        // layout pass, so each stored number is the one printed on that title's page.
        titulos.First();
        for (qint64 numero = primeiro; !titulos.Eof(); ++numero) {
            MarcaEnviado(numero, titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsLargeInt());
            titulos.Next();
        }
        p.Setup();  // the numbers stay whatever the answer
        pdf = p.Pdf();
        p.Fechar();
    } catch (...) {
        // An error while marking, in the setup or while closing discards the job, and the unit is
        // left unconfirmed.
        p.Descarta();
        throw;
    }
    unidade.Confirma();
    // A non-empty Pdf path is the file the job was saved to; the user is shown where it is.
    if (!pdf.isEmpty())
        ui::MessageDlg(Traduz("Boletos gravados no arquivo %1.").arg(QDir::toNativeSeparators(pdf)), ui::MsgKind::Information,
                       ui::mbOKOnly);
}

}  // namespace boleto

using namespace boleto;

namespace {

// Checks the host handed both objects over; the routines cannot print on nothing.
void Exige(DataSet* titulos, TRDprint* rdprint)
{
    if (!titulos || !rdprint) throw Exception(Traduz("Os títulos e a impressora do programa principal são necessários."));
}

}  // namespace

void ImpressaoBoletoMorvane(DataSet*& Titulos, TRDprint*& RDprint)
{
    Exige(Titulos, RDprint);
    // This layout keeps the printer's own page settings and ignores the slip number.
    ImprimeBoletos(*Titulos, *RDprint, std::nullopt, [](DataSet& t, TRDprint& p, qint64) {
        p.Imp(2, 2, Texto(t, "CIDADE"));
        p.Imp(2, 62, Texto(t, "DATA_VENCIMENTO"));
        p.Imp(6, 2, Texto(t, "DATA_EMISSAO"));
        p.Imp(6, 14, Texto(t, "NUMERO_TITULO"));
        p.Imp(6, 30, QStringLiteral("DUPL."));
        p.Imp(6, 39, QStringLiteral("N"));
        ImpDireita(p, 7, 72, Numero(Valor(t, "VALOR")));
        // The mora printed is MORA times VALOR: 0.02 and 500 give 10, in currency format.
        p.Imp(9, 36, Moeda(Valor(t, "MORA") * Valor(t, "VALOR")));
        p.Imp(11, 2, QStringLiteral("PROTESTAR APOS 03 DIAS DO VENCIMENTO"));
        p.Imp(12, 2, QStringLiteral("NAO EFETUAR DEPOSITOS"));
        p.Imp(16, 9, Texto(t, "NOME_CGC_CLIENTE"));
        p.Imp(17, 9, EnderecoBairro(t));
        p.Imp(18, 9, CepCidade(t));
    });
}

void ImprimeBoletosNotaSaidaBancoDoBrasil(DataSet*& Titulos, TRDprint*& RDprint)
{
    Exige(Titulos, RDprint);
    // PaginaBoleto{} replaces the printer's page settings with the defaults PaginaBoleto carries.
    ImprimeBoletos(*Titulos, *RDprint, PaginaBoleto{}, [](DataSet& t, TRDprint& p, qint64 numero) {
        p.ImpF(2, 67, Texto(t, "DATA_VENCIMENTO"), kNegrito12);
        p.Imp(5, 2, Texto(t, "DATA_EMISSAO"));
        p.Imp(5, 14, Texto(t, "NUMERO_TITULO"));
        p.Imp(5, 38, QStringLiteral("DM"));
        p.Imp(5, 47, QStringLiteral("N"));
        p.Imp(5, 51, Texto(t, "DATA_EMISSAO"));
        ImpDireita(p, 6, 81, Numero(Valor(t, "VALOR")));
        p.Imp(8, 2, Inteiro(numero));
        p.Imp(9, 2, QStringLiteral("Permanencia por dia: ") + Moeda(Valor(t, "MORA_DIARIA")));
        p.Imp(10, 2, QStringLiteral("Apos o vencimento pagar somente no Banco do Brasil."));
        p.Imp(11, 2, QStringLiteral("CNPJ cedente : ") + Texto(t, "CNPJ"));
        p.Imp(12, 2, QStringLiteral("PROTESTAR 05 DIAS APÓS O VENCIMENTO"));
        p.Imp(15, 6, Texto(t, "NOME_CGC_CLIENTE"));
        p.Imp(16, 6, EnderecoBairro(t));
        p.Imp(17, 6, CepCidade(t));
        ImpDireita(p, 17, 81, Texto(t, "CODIGO_CLIENTE_REPRESENTANTE"));
    });
}

void ImprimeBoletosNotaSaidaBradesco(DataSet*& Titulos, TRDprint*& RDprint)
{
    Exige(Titulos, RDprint);
    ImprimeBoletos(*Titulos, *RDprint, PaginaBoleto{}, [](DataSet& t, TRDprint& p, qint64 numero) {
        p.ImpF(1, 68, Texto(t, "DATA_VENCIMENTO"), kNegrito12);
        p.Imp(2, 1, Texto(t, "CIDADE"));
        p.Imp(5, 1, Texto(t, "DATA_EMISSAO"));
        p.Imp(5, 13, Texto(t, "NUMERO_TITULO"));
        p.Imp(5, 43, Texto(t, "DATA_EMISSAO"));
        ImpDireita(p, 6, 78, Numero(Valor(t, "VALOR")));
        p.Imp(8, 1, Moeda(Valor(t, "VALOR_DESCONTO")));
        p.Imp(8, 23, Texto(t, "DATA_DESCONTO"));
        p.Imp(8, 35, Moeda(Valor(t, "MORA_DIARIA")));
        p.Imp(10, 1, Inteiro(numero));
        p.Imp(11, 1, QStringLiteral("CNPJ cedente: ") + Texto(t, "CNPJ"));
        p.Imp(12, 1, QStringLiteral("PROTESTAR 05 DIAS APÓS O VENCIMENTO"));
        // The additional-fee line appears only when the title's value is below the slip minimum.
        if (Valor(t, "VALOR_MINIMO_BOLETO") > Valor(t, "VALOR"))
            p.Imp(13, 1,
                  QStringLiteral("Taxa Adicional: ") + FormatFloat(QStringLiteral("###,##0.00"), Valor(t, "TAXA_ADICIONAL")));
        p.Imp(14, 1, Texto(t, "observacao_especie"));
        p.Imp(15, 5, Sacado(t));
        p.Imp(16, 5, EnderecoBairro(t));
        p.Imp(17, 5, CepCidadeUf(t));
        ImpDireita(p, 17, 78, Texto(t, "CODIGO_CLIENTE") + u'/' + Texto(t, "CODIGO_REPRESENTANTE"));
    });
}

void ImprimeBoletosNotaSaidaCredinosp(DataSet*& Titulos, TRDprint*& RDprint)
{
    Exige(Titulos, RDprint);
    // This slip needs a 32-line page at 8 lines per inch; the other page settings keep
    // PaginaBoleto's defaults.
    PaginaBoleto pagina;
    pagina.linhas = 32;
    pagina.lpp = TLinhasPorPolegada::Oito;
    ImprimeBoletos(*Titulos, *RDprint, pagina, [](DataSet& t, TRDprint& p, qint64) {
        p.ImpF(3, 62, Texto(t, "DATA_VENCIMENTO"), kNegrito12);
        p.Imp(7, 1, Texto(t, "DATA_EMISSAO"));
        p.Imp(7, 13, Texto(t, "NUMERO_TITULO"));
        p.ImpF(7, 44, Texto(t, "DATA_EMISSAO"), kComp17);
        ImpDireita(p, 9, 70, Numero(Valor(t, "VALOR")));
        p.ImpF(12, 1, QStringLiteral("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"), kComp12);
        p.ImpF(13, 1, QStringLiteral("DE 5% AO MES"), kComp12);
        NotasFiscais(t, p, 15);
        p.ImpF(21, 3, Sacado(t), kComp20);
        p.ImpF(22, 3, EnderecoBairro(t), kComp20);
        p.ImpF(23, 3, CepCidadeUf(t), kComp20);
    });
}

void ImprimeBoletosNotaSaidaReal(DataSet*& Titulos, TRDprint*& RDprint)
{
    Exige(Titulos, RDprint);
    ImprimeBoletos(*Titulos, *RDprint, PaginaBoleto{}, [](DataSet& t, TRDprint& p, qint64) {
        p.Imp(2, 1, Texto(t, "CIDADE"));
        p.ImpF(2, 68, Texto(t, "DATA_VENCIMENTO"), kNegrito12);
        p.Imp(6, 1, Texto(t, "DATA_EMISSAO"));
        p.Imp(6, 13, Texto(t, "NUMERO_TITULO"));
        p.Imp(6, 47, Texto(t, "DATA_EMISSAO"));
        ImpDireita(p, 7, 78, Numero(Valor(t, "VALOR")));
        p.Imp(9, 1, QStringLiteral("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"));
        p.Imp(10, 1, QStringLiteral("AO MES"));
        NotasFiscais(t, p, 12);
        p.ImpF(15, 5, Sacado(t), kComp20);
        p.ImpF(16, 5, EnderecoBairro(t), kComp20);
        p.ImpF(17, 5, CepCidadeUf(t), kComp20);
    });
}

}  // namespace kelto
