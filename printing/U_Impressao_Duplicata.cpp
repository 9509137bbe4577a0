/*
 * Prints duplicatas, in one of two layouts, for the receivable titles the invoice form has
 * selected. In QuillStone, Q_Impressao_Duplicata runs the form's sql_duplicata limited to the
 * notes under CLAUSULA_IN key 0. If that returns nothing, it may switch to the Marchant statement.
 * Each row becomes a 36-line text block in Dup.txt, and the file's bytes are sent to the print
 * queue. In Velmorada, a fixed statement selects the titles under key 2, and each title is laid
 * out by row and column on the form's RDprint as its own job. Both paths rewrite the form's
 * extenso_* fields for every title and mark each title with MarcaImpressa.
 */
#include "printing/U_Impressao_Duplicata.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/ui/Dialogs.h"
#include "printing/TextoCheque.h"
#include "printing/UnidadeImpressao.h"
#include "shared/U_Datamodule_Library.h"
#include "shared/U_RotinasTexto.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <memory>

namespace kelto {

namespace {

// Each helper query is a new Query on the "Data_Base" connection. The caller owns it through the
// unique_ptr, so it is released when the caller's scope ends.
std::unique_ptr<Query> NovaQuery(const QStringList& sql)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL = sql;
    return q;
}

// Reads a column by name from the current row: Texto as text, Valor as a float. The column names
// are Latin-1 literals.
QString Texto(DataSet& d, const char* coluna) { return d.FieldByName(QString::fromLatin1(coluna)).AsString(); }
double Valor(DataSet& d, const char* coluna) { return d.FieldByName(QString::fromLatin1(coluna)).AsFloat(); }

// 'G' to 'I' for one title; a title already printed or not generated is left as it is.
void MarcaImpressa(double sequencial)
{
    auto q = NovaQuery({QStringLiteral("UPDATE kelto_fin.titulo_receber tr"), QStringLiteral("SET tr.situacao_duplicata = 'I'"),
                        QStringLiteral("WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber"),
                        QStringLiteral("AND tr.situacao_duplicata = 'G'")});
    // The key is bound as a float, the same way Valor reads sequencial_titulo_receber from the
    // result rows.
    q->ParamByName(QStringLiteral("p_sequencial_titulo_receber")).setAsFloat(sequencial);
    q->ExecSQL();
}

// Keeps only the digits of S, pads them on the left with zeros to `digitos`, then replaces each
// '9' of the mask with the next digit. Example: "1234567890" with 11 digits becomes "01234567890",
// which masks to "012.345.678-90". If there are more digits than the mask has 9s, only the leading
// ones are used.
QString Mascara(QString& S, int digitos, const QString& mascara)
{
    const QString numeros = SomenteNumeros(S);
    // Keeping at most 18 digits keeps the number inside qint64, so a value that is merely too long
    // cannot make the conversion fail.
    StrToInt64(numeros.left(18));  // no digit: the data layer's conversion error
    const QString cheio = numeros.rightJustified(digitos, u'0');
    QString r;
    int i = 0;
    // `i` advances only on a '9', so the mask's punctuation is copied as it is and uses up no
    // digit.
    for (QChar c : mascara) r += c == u'9' ? cheio[i++] : c;
    // The caller's string is overwritten with the masked text as well as returned.
    S = r;
    return r;
}

// --- QuillStone ------------------------------------------------------------------------------

void AbreDuplicatas(TF_Nota_Faturada& f)
{
    // This reuses the form's own query. It is closed first because its SQL is replaced.
    Query& q = f.Q_Impressao_Duplicata();
    q.Close();
    q.SQL.setText(f.sql_duplicata);
    // The form's sql_duplicata must end in a WHERE condition list that this "and" can extend, and
    // it must not already have an ORDER BY clause.
    q.SQL.Add(QStringLiteral("and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KELTO.CLAUSULA_IN WHERE CHAVE = 0) "));
    q.SQL.Add(QStringLiteral("order by nf.nota_saida"));
    q.Open();
}

// The 36 lines of one duplicata.
QStringList BlocoQuillStone(TF_Nota_Faturada& f, DataSet& q)
{
    // The amount in words is cut into three 90-character slices stored on the form. Any text
    // beyond 270 characters is dropped, and these fields keep the last title's values.
    f.Extenso1().SetValue(Valor(q, "valor"));
    f.extenso_duplicata = f.Extenso1().Text();
    f.extenso_linha1 = f.extenso_duplicata.mid(0, 90);
    f.extenso_linha2 = f.extenso_duplicata.mid(90, 90);
    f.extenso_linha3 = f.extenso_duplicata.mid(180, 90);
    const QString margem = Espacos(47);
    // All 36 lines start empty. The lines not set below print as blank lines, which give the block
    // its vertical spacing.
    QStringList b(36);
    // ESC SI switches the printer to condensed print for everything that follows. The run's last
    // write turns it off again.
    b[0] = QStringLiteral("\x1b\x0f");
    b[5] = Espacos(90) + Texto(q, "data_emissao");
    // nota_saida is zero-padded to six digits (42 becomes "000042"), and the value is grouped with
    // two decimals.
    b[9] = Espacos(38) + FormatFloat(QStringLiteral("000000"), Valor(q, "nota_saida")) + Espacos(17)
           + FormatFloat(QStringLiteral("###,###,##0.00"), Valor(q, "valor")) + Espacos(17) + Texto(q, "numero_titulo")
           + Espacos(9) + Texto(q, "data_vencimento");
    b[16] = margem + Texto(q, "razao_social");
    b[17] = margem + Texto(q, "endereco");
    b[18] = margem + Texto(q, "descricao").trimmed() + Espacos(54) + Texto(q, "uf");
    b[19] = margem + Texto(q, "descricao") + QStringLiteral(" - ") + Texto(q, "uf") + Espacos(43) + Texto(q, "cep");
    b[20] = margem + Texto(q, "endereco");
    b[21] = margem + Texto(q, "cgc") + Espacos(43) + Texto(q, "inscricao_estadual");
    b[24] = margem + UpperCase(f.extenso_linha1);
    b[25] = margem + UpperCase(f.extenso_linha2);
    b[26] = margem + UpperCase(f.extenso_linha3);
    return b;
}

void Grava(QFile& arquivo, const QStringList& linhas)
{
    // The lines are encoded to Windows-1252 before writing. A short write raises EInOutError
    // naming the file and Qt's error text.
    const QByteArray bytes = cheque::CodificaCp1252(linhas);
    if (arquivo.write(bytes) != bytes.size())
        throw EInOutError(Traduz("Não foi possível gravar %1: %2").arg(arquivo.fileName(), arquivo.errorString()));
}

// --- Velmorada -------------------------------------------------------------------------------

const QStringList& SqlObservacao()
{
    // Each statement is a function-local static, built once on first use and returned by
    // reference. Callers copy it into a query's SQL.
    static const QStringList sql = {
        QStringLiteral("select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,"),
        QStringLiteral("t.observacao2, t.observacao3, t.observacao4"),
        QStringLiteral(" From Kelto_fin.titulo_receber_observacao t"),
        QStringLiteral(" Where t.sequencial_titulo_receber =:sequencial_titulo_receber"),
    };
    return sql;
}

const QStringList& SqlPropriedadeRural()
{
    static const QStringList sql = {
        QStringLiteral("SELECT p.inscricao_produtor,"),
        QStringLiteral("p.endereco,p.cidade, p.cep, p.uf,"),
        QStringLiteral("tr.sequencial_titulo_receber"),
        QStringLiteral("FROM  kelto_fin.titulo_receber tr"),
        QStringLiteral(",kelto_fin.relacionamento_titulo_receber r"),
        QStringLiteral(",kelto_fin.venda_pdv v"),
        QStringLiteral(",kelto_coop.propriedade_rural p"),
        QStringLiteral("WHERE tr.sequencial_titulo_receber = r.sequencial_titulo_receber"),
        QStringLiteral("AND r.Id_Venda_Pdv               = v.Id_Venda_Pdv"),
        QStringLiteral("AND v.Id_Propriedade_Rural       = p.Id_Propriedade_Rural"),
        QStringLiteral("AND tr.sequencial_titulo_receber = :p_sequencial_titulo_receber"),
    };
    return sql;
}

const QStringList& SqlAcordo()
{
    // Returns a row only when the title has a collection instruction whose campo_modificacao is
    // 'A', and the order linked to the title has an item with desconto_contratual above zero.
    static const QStringList sql = {
        QStringLiteral(" SELECT 1 "),
        QStringLiteral("FROM kelto_fin.instrucao_titulo i "),
        QStringLiteral(",kelto_fin.instrucao_cobranca ic "),
        QStringLiteral("WHERE i.codigo_instrucao_cobranca = ic.codigo_instrucao_cobranca "),
        QStringLiteral("AND ic.campo_modificacao = 'A' "),
        QStringLiteral("AND EXISTS (SELECT 1 "),
        QStringLiteral("FROM kelto_fin.relacionamento_titulo_receber r "),
        QStringLiteral(",kelto_ven.pedido p "),
        QStringLiteral(",kelto_ven.item_pedido ip "),
        QStringLiteral("WHERE p.sequencial_pedido = r.sequencial_pedido "),
        QStringLiteral("AND p.sequencial_pedido = ip.sequencial_pedido "),
        QStringLiteral("AND ip.desconto_contratual > 0 "),
        QStringLiteral("AND r.sequencial_titulo_receber = i.sequencial_titulo_receber) "),
        QStringLiteral("AND i.sequencial_titulo_receber = :sequencial_titulo_receber "),
    };
    return sql;
}

QString TextoAcordo(double sequencial)
{
    // A new query is built and opened on every call, once per printed title. The note "REF. ACORDO
    // COMERCIAL" is returned when any row exists, and an empty string otherwise.
    auto q = NovaQuery(SqlAcordo());
    q->ParamByName(QStringLiteral("sequencial_titulo_receber")).setAsFloat(sequencial);
    q->Open();
    return q->IsEmpty() ? QString() : QStringLiteral("REF. ACORDO COMERCIAL");
}

// These compressed font styles are passed to ImpF for the fields that need more characters than
// the normal pitch allows in their column.
constexpr TFonte kComp12 = TFonte(TEstiloFonte::comp12);
constexpr TFonte kComp17 = TFonte(TEstiloFonte::comp17);

void LeiauteVelmorada(TF_Nota_Faturada& f, DataSet& q, Query& rural, const QString& acordo)
{
    // Every field is placed by row and column on the form's RDprint. The caller must already have
    // called Abrir for this title, and must have filled extenso_linha1..3.
    TRDprint& p = f.RDPrintDup();
    // The property's value when the title has one and it is filled in, else the title's own.
    const auto valor = [&](const char* coluna, const char* proprio) {
        if (!rural.IsEmpty()) {
            const QString v = rural.FieldByName(QString::fromLatin1(coluna)).AsString();
            if (!v.isEmpty()) return v;
        }
        return Texto(q, proprio);
    };
    // The issue date arrives as a TDateTime value and is converted to a QDate. It supplies the
    // long date on row 7 and the month and year on row 9.
    const QDate emissao = FromTDateTime(q.FieldByName(QStringLiteral("Data_Emissao")).AsDateTime()).date();
    const QString mes = UpperCase(NomeMes(quint8(emissao.month())));
    p.Imp(7, 56,
          emissao.toString(QStringLiteral("dd")) + QStringLiteral(" DE ") + mes + QStringLiteral(" DE ")
              + emissao.toString(QStringLiteral("yyyy")));
    p.Imp(9, 7, mes);
    p.Imp(9, 22, QString::number(emissao.year()));
    p.ImpF(11, 29, Texto(q, "numero_titulo"), kComp17);
    p.Imp(11, 38, QStringLiteral("R$"));
    p.Imp(11, 41, AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), Valor(q, "valor")), 10));
    p.ImpF(11, 53, Texto(q, "numero_titulo"), kComp17);
    // When the due date equals the issue date, the title is payable on presentation, so
    // "C/Apresen." is printed in place of the date.
    const bool apresentacao = q.FieldByName(QStringLiteral("data_vencimento")).AsDateTime()
                              == q.FieldByName(QStringLiteral("data_emissao")).AsDateTime();
    p.ImpF(11, 62, apresentacao ? QStringLiteral("C/Apresen.") : Texto(q, "data_vencimento"), kComp12);
    // Abatimento takes precedence. When it is positive, desconto and data_desconto are not printed
    // at all.
    if (Valor(q, "abatimento") > 0) {
        p.ImpF(13, 36, QStringLiteral("R$ ") + Texto(q, "abatimento") + u' ' + acordo, kComp17);
    } else if (Valor(q, "desconto") > 0) {
        p.Imp(13, 38, Texto(q, "desconto"));
        p.Imp(13, 60, Texto(q, "data_desconto"));
    }
    p.ImpF(14, 38, f.condicoes_especiais, kComp17);
    p.Imp(14, 40 + int(f.condicoes_especiais.size()), QStringLiteral(" "));
    p.Imp(15, 39, Texto(q, "razao_social"));
    p.Imp(16, 39, valor("ENDERECO", "ENDERECO"));
    p.Imp(17, 39, valor("CIDADE", "descricao"));
    p.ImpF(17, 66, valor("CEP", "cep"), kComp17);
    p.ImpF(17, 77, valor("UF", "uf") + u' ', kComp17);
    const QString praca = Texto(q, "praca_pagamento");
    p.ImpF(18, 39, praca.left(70), kComp17);
    p.Imp(18, 39 + int(praca.size()), QString());
    p.ImpF(19, 39, Texto(q, "bairro_cobranca").left(50), kComp17);
    QString cgc = Texto(q, "CGC");
    // Tipo_Pessoa "J" gets the 14-digit CNPJ mask and anything else gets the 11-digit CPF mask.
    // cgc is a local copy because the mask writes its result back into it.
    p.ImpF(20, 39, Texto(q, "Tipo_Pessoa") == QLatin1String("J") ? MascaraCNPJ(cgc) : MascaraCPF(cgc), kComp17);
    // For a rural-property sale, the producer's registration replaces the client's state
    // registration, in the same way as the address fields above it.
    p.ImpF(20, 66, valor("INSCRICAO_PRODUTOR", "inscricao_estadual"), kComp17);
    p.Imp(22, 38, UpperCase(RemoveAcentos(f.extenso_linha1)));
    p.Imp(23, 38, UpperCase(RemoveAcentos(f.extenso_linha2)));
    p.Imp(24, 38, UpperCase(RemoveAcentos(f.extenso_linha3)));
    // nota_dia_saida is empty when the title's outer join finds no invoice. In that case row 31 is
    // left blank.
    const QString dia = Texto(q, "nota_dia_saida");
    if (!dia.trimmed().isEmpty()) p.Imp(31, 29, dia);
    p.Imp(32, 29, Texto(q, "descricao_especie_cobranca"));
    // The prefix and the representative text together are cut to 52 characters so they stay within
    // their column.
    p.Imp(33, 29, (QStringLiteral("REPRESENTANTE.: ") + Texto(q, "representante")).left(52));
}

}  // namespace

// Public wrappers around Mascara for a 14-digit CNPJ and an 11-digit CPF.
QString MascaraCNPJ(QString& S) { return Mascara(S, 14, QStringLiteral("99.999.999/9999-99")); }
QString MascaraCPF(QString& S) { return Mascara(S, 11, QStringLiteral("999.999.999-99")); }

namespace duplicata {
const QStringList& SqlDuplicataVelmorada()
{
    // Titles under CLAUSULA_IN key 2 that are not yet settled. Representative, bank, relationship
    // and note are outer joins, so a title that lacks any of them is still listed. When the
    // config's impressao_vencimento_fat is 'O', the original due date is used.
    static const QStringList sql = {
        QStringLiteral("select titulo.sequencial_titulo_receber, titulo.numero_titulo,"),
        QStringLiteral("titulo.data_emissao,"),
        QStringLiteral(
            "decode(c.impressao_vencimento_fat, 'O', titulo.data_vencimento_original, titulo.data_vencimento) data_vencimento,"),
        QStringLiteral("titulo.valor, titulo.desconto, titulo.data_desconto, ec.descricao descricao_especie_cobranca,"),
        QStringLiteral(
            "cli.razao_social, cli.endereco ||' '|| CLI.NUMERO ENDERECO, cli.cep, cli.cgc, cli.tipo_pessoa, cli.inscricao_estadual,"),
        QStringLiteral(
            "cli.endereco_cobranca ||' '|| CLI.NUMERO_COBRANCA ||DECODE(cli.cep_cobranca, null, '', ' - CEP.'||cli.cep_cobranca)"),
        QStringLiteral(
            "||DECODE(cli.cidade_cobranca, null, '', ' - '|| cli.cidade_cobranca)||DECODE(cli.uf_cobranca, null, '', '-'||cli.uf_cobranca) praca_pagamento,"),
        QStringLiteral(
            "decode(cli.bairro_cobranca, NULL, DECODE(cli.bairro, NULL, ' - ', cli.bairro), cli.bairro_cobranca) bairro_cobranca,"),
        QStringLiteral("cli.cidade descricao, cli.uf,"),
        QStringLiteral(
            "decode(rep.codigo_representante, null, '', rep.codigo_representante||' - '||rep.razao_social) representante,"),
        QStringLiteral("decode(banco.codigo_banco, null, '', banco.codigo_banco||' - '||banco.nome) banco ,"),
        QStringLiteral("titulo.abatimento,"),
        QStringLiteral("to_char(ns.data_saida, 'DD') nota_dia_saida"),
        QStringLiteral("from kelto_fin.titulo_receber titulo,"),
        QStringLiteral("kelto_fin.cliente cli,"),
        QStringLiteral("kelto_fin.representante rep,"),
        QStringLiteral("kelto_fin.banco,"),
        QStringLiteral("kelto_fin.especie_cobranca ec,"),
        QStringLiteral("kelto.config_kelto c,"),
        QStringLiteral("kelto_mat.nota_saida ns,"),
        QStringLiteral("kelto_fin.relacionamento_titulo_receber rt"),
        QStringLiteral("where cli.codigo_cliente               = titulo.codigo_cliente"),
        QStringLiteral("and titulo.codigo_representante      = rep.codigo_representante(+)"),
        QStringLiteral("and titulo.codigo_banco              = banco.codigo_banco(+)"),
        QStringLiteral("and titulo.id_especie_cobranca       = ec.id_especie_cobranca"),
        QStringLiteral("and titulo.sequencial_titulo_receber = rt.sequencial_titulo_receber(+)"),
        QStringLiteral("and rt.sequencial_nota_saida         = ns.sequencial_nota_saida(+)"),
        QStringLiteral("and titulo.data_baixa is null"),
        QStringLiteral("and titulo.sequencial_titulo_receber in ( select numero from kelto.clausula_in where chave = 2 )"),
        QStringLiteral("order by titulo.sequencial_titulo_receber"),
    };
    return sql;
}
}  // namespace duplicata

void ImpressaoDuplicataQuillStone(TF_Nota_Faturada*& F_Nota)
{
    // A null form pointer is rejected before any file or query is touched.
    if (!F_Nota) throw Exception(Traduz("A nota faturada do programa principal é necessária."));
    TF_Nota_Faturada& f = *F_Nota;
    // A duplicata is marked printed only once the file went to the queue.
    VerificaFilaImpressao();
    // Dup.txt in the current working directory is truncated and rewritten on every run.
    f.arquivo_duplicata = QDir::current().absoluteFilePath(QStringLiteral("Dup.txt"));
    QList<double> impressas;
    {
        QFile arquivo(f.arquivo_duplicata);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EInOutError(Traduz("Não foi possível criar %1: %2").arg(f.arquivo_duplicata, arquivo.errorString()));
        // From here any error closes the file (its lines so far kept) and goes on to the host.
        AbreDuplicatas(f);
        Query& q = f.Q_Impressao_Duplicata();
        // When there are no duplicatas, the Marchant statement is tried. It is used only if the
        // form's romaneio shows a positive QUANTIDADE. After the swap, sql_duplicata stays changed
        // on the form for any later call.
        if (q.IsEmpty()) {
            Query& verifica = f.Q_VerificaMarchant();
            verifica.Close();
            verifica.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
                .setAsFloat(f.Q_Nota_Faturada().FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsFloat());
            verifica.Open();
            if (verifica.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() > 0) {
                f.sql_duplicata = f.Q_Duplicata_Marchant().SQL.Text();
                AbreDuplicatas(f);
            }
        }
        // One block is written per row, and the row's title key is collected. Marking is deferred
        // until the whole file has been written.
        for (q.First(); !q.Eof(); q.Next()) {
            Grava(arquivo, BlocoQuillStone(f, q));
            impressas << Valor(q, "sequencial_titulo_receber");
        }
        Grava(arquivo, {QStringLiteral("\x1b\x12")});  // condensed print off
        if (!arquivo.flush())
            throw EInOutError(Traduz("Não foi possível gravar %1: %2").arg(f.arquivo_duplicata, arquivo.errorString()));
    }
    // The bytes of the finished file go to the queue, never the file itself: a later run that
    // rewrites it cannot change a copy still being printed.
    QFile lido(f.arquivo_duplicata);
    if (!lido.open(QIODevice::ReadOnly))
        throw EInOutError(Traduz("Não foi possível ler %1: %2").arg(f.arquivo_duplicata, lido.errorString()));
    // The whole file is read into memory, and those bytes are what the queue receives.
    const QByteArray bytes = lido.readAll();
    // The job is one unit: its duplicatas are marked together, kept once it was handed over.
    UnidadeImpressao unidade;
    // Every collected title is marked inside the unit before the send. Confirma runs only after
    // EnviaFilaImpressao returns.
    for (double sequencial : impressas) MarcaImpressa(sequencial);
    EnviaFilaImpressao(bytes);
    unidade.Confirma();
}

void ImpressaoDuplicataVelmorada(TF_Nota_Faturada*& F_Nota)
{
    if (!F_Nota) throw Exception(Traduz("A nota faturada do programa principal é necessária."));
    TF_Nota_Faturada& f = *F_Nota;
    // The check uses the queue of the RDprint that will print the jobs.
    VerificaFilaImpressao(f.RDPrintDup().Fila);
    Query& q = f.Q_Impressao_Duplicata();
    q.Close();
    q.SQL = duplicata::SqlDuplicataVelmorada();
    // A computed column has no type of its own in the engine: the due date is a date.
    q.DeclareField(QStringLiteral("data_vencimento"), FieldType::Date);
    q.Open();
    // Nothing matched. Counting key 2 of CLAUSULA_IN tells "nothing chosen" apart from "chosen but
    // gone or settled", and the run ends without printing.
    if (q.IsEmpty()) {
        // What is true of the selection: none made, or titles that are gone or settled.
        auto escolhidos = NovaQuery({QStringLiteral("select count(*) from kelto.clausula_in where chave = 2")});
        escolhidos->Open();
        ui::MessageDlg(escolhidos->Fields(0).AsInteger() == 0
                           ? Traduz("Nenhuma duplicata a imprimir: nenhum título foi escolhido para impressão.")
                           : Traduz("Nenhuma duplicata a imprimir: os títulos escolhidos não existem ou já foram baixados."),
                       ui::MsgKind::Information, ui::mbOKOnly);
        return;
    }
    // The conditions are asked for once per form. condicoes_informadas is set even when the answer
    // is blank, so later runs reuse the stored text. Example: "5,00%" gives "APOS VCTO COBRAR
    // COMIS.DE PERMANEN.DE 5,00% AO MES".
    if (!f.condicoes_informadas) {
        const QString resposta = ui::InputBox(Traduz("Condições Especiais"), QString(), QStringLiteral("5,00%"));
        f.condicoes_especiais =
            resposta.trimmed().isEmpty()
                ? QString()
                : QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %S AO MES").replace(QStringLiteral("%S"), resposta);
        f.condicoes_informadas = true;
    }
    q.First();
    // The observation statement is set once. It is reopened for each title with that title's key
    // bound as a parameter.
    Query& obs = f.Q_Titulo_Receber_Observacao();
    obs.Close();
    obs.SQL = SqlObservacao();
    // The rural-property query is built once and reopened for each title.
    auto rural = NovaQuery(SqlPropriedadeRural());
    for (; !q.Eof(); q.Next()) {
        TRDprint& p = f.RDPrintDup();
        // Abrir starts a fresh job for each title, so every duplicata is printed, or discarded, on
        // its own.
        p.Abrir();
        const double sequencial = Valor(q, "sequencial_titulo_receber");
        const QString acordo = TextoAcordo(sequencial);
        rural->Close();
        rural->ParamByName(QStringLiteral("p_sequencial_titulo_receber")).setAsFloat(sequencial);
        rural->Open();
        f.Extenso1().SetValue(Valor(q, "valor"));
        f.extenso_duplicata = (f.Extenso1().Text() + u' ' + QString(135, u'*')).trimmed();
        f.extenso_linha1 = f.extenso_duplicata.mid(0, 43);
        f.extenso_linha2 = f.extenso_duplicata.mid(43, 43);
        f.extenso_linha3 = f.extenso_duplicata.mid(86, 43);
        LeiauteVelmorada(f, q, *rural, acordo);
        obs.Close();
        obs.ParamByName(QStringLiteral("sequencial_titulo_receber")).setAsFloat(sequencial);
        obs.Open();
        // Observations go one per row from row 13, with their four fields at columns 2, 5, 13 and
        // 17.
        int linha = 13;
        for (obs.First(); !obs.Eof(); obs.Next(), ++linha) {
            p.Imp(linha, 2, Texto(obs, "Observacao1"));
            p.Imp(linha, 5, Texto(obs, "observacao2"));
            p.Imp(linha, 13, Texto(obs, "observacao3"));
            p.Imp(linha, 17, AlinhaDireita(FormatFloat(QStringLiteral("0.00"), Valor(obs, "observacao4")), 10));
        }
        // A cancelled dialog prints nothing for the title, which stays to be printed; a title is
        // marked printed once its job was handed over.
        if (!p.Setup()) {
            // The discarded job leaves the title unmarked, and the loop moves on to the next
            // title.
            p.Descarta();
            continue;
        }
        p.Fechar();
        // The title is marked only after Fechar has returned for its job.
        MarcaImpressa(sequencial);
    }
}

}  // namespace kelto
