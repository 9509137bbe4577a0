// The cheques and their backs on the dot-matrix printer, at the positions stored for the bank.
#include "printing/U_Impressao_Cheque_Tovrena.h"
#include "printing/U_Impressao_Cheque_Tovrena_Interno.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "printing/TextoCheque.h"
#include "printing/UnidadeImpressao.h"
#include "shared/U_Datamodule_Library.h"
#include "shared/U_RotinasSistema.h"

#include <QDir>
#include <algorithm>

namespace kelto {

using formulario_cheque::NovaQuery;

namespace {

struct Layout {
    int linhas = 0, largura = 0, quantidade = 1;
    bool oitavos = false;
    int linhaValor = 0, colunaValor = 0, linhaExtenso1 = 0, colunaExtenso1 = 0, linhaExtenso2 = 0, colunaExtenso2 = 0;
    int linhaNominal = 0, colunaNominal = 0, linhaData = 0, colunaData = 0, linhaAno = 0, colunaAno = 0;
};

Layout LeLayout(DataSet& b)
{
    auto i = [&](const char* c) { return int(b.FieldByName(QLatin1String(c)).AsInteger()); };
    Layout l;
    l.linhas = i("QUANTIDADE_LINHAS");
    l.largura = i("LARGURA");
    l.quantidade = std::max(1, i("QUANTIDADE_CHEQUES"));
    l.oitavos = i("IMPRESSAO_OITAVOS") == 1;
    l.linhaValor = i("LINHA_VALOR");
    l.colunaValor = i("COLUNA_VALOR");
    l.linhaExtenso1 = i("LINHA_EXTENSO1");
    l.colunaExtenso1 = i("COLUNA_EXTENSO1");
    l.linhaExtenso2 = i("LINHA_EXTENSO2");
    l.colunaExtenso2 = i("COLUNA_EXTENSO2");
    l.linhaNominal = i("LINHA_NOMINAL");
    l.colunaNominal = i("COLUNA_NOMINAL");
    l.linhaData = i("LINHA_DATA");
    l.colunaData = i("COLUNA_DATA");
    l.linhaAno = i("LINHA_ANO");
    l.colunaAno = i("COLUNA_ANO");
    return l;
}

}  // namespace

void TF_Impressao_Cheque_Tovrena::Imprime_Cheque()
{
    numero_cheque = TavrikSpinEdit3->Value();
    if (!TB_Banco.FindKey({TavrikSpinEdit1->Value()}))
        throw Exception(Traduz("Banco %1 não encontrado.").arg(TavrikSpinEdit1->Value()));
    Q_Cheque.Close();
    Q_Cheque.ParamByName(QStringLiteral("conta")).setAsInteger(seq_conta);
    Q_Cheque.ParamByName(QStringLiteral("quantidade")).setAsInteger(TavrikSpinEdit4->Value() - TavrikSpinEdit3->Value() + 1);
    Q_Cheque.Open();
    if (Q_Cheque.IsEmpty()) return;

    const Layout l = LeLayout(TB_Banco);
    auto pagina = [&] {
        RDprint1.TamanhoQteLPP = l.oitavos ? TLinhasPorPolegada::Oito : TLinhasPorPolegada::Seis;
        RDprint1.TamanhoQteColunas = l.largura * l.quantidade;
        RDprint1.TamanhoQteLinhas = l.linhas;
    };
    pagina();
    RDprint1.Abrir();
    RDprint1.Setup();  // a cancelled dialog does not stop the printing
    pagina();
    // A cheque's number is written only for a cheque the printer got: the queue is known before
    // the first number, and the numbers of the run are kept only once the job was handed over.
    try {
        RDprint1.VerificaDestino();
    } catch (...) {
        RDprint1.Descarta();
        throw;
    }

    auto cidade = NovaQuery(SqlImpressaoCheque::Cidade());
    cidade->ParamByName(QStringLiteral("empresa")).setAsInteger(EmpresaAtual().toInt());
    cidade->Open();
    const QString nomeCidade = cidade->IsEmpty() ? QString() : cidade->FieldByName(QStringLiteral("cidade")).AsString();

    UnidadeImpressao unidade;
    QString pdf;
    try {
        int k = 0;
        bool folhaCheia = false;
        for (Q_Cheque.First(); !Q_Cheque.Eof(); Q_Cheque.Next()) {
            const qint64 seq = Q_Cheque.FieldByName(QStringLiteral("Sequencial_Movimento_Bancario")).AsLargeInt();
            Q_Parametros.Close();
            Q_Parametros.ParamByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).setAsInteger(seq);
            Q_Parametros.Open();
            const bool comValor =
                !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName(QStringLiteral("IMPRIMIR_VALOR_EXTENSO")).AsInteger() != 0;
            if (folhaCheia) {
                RDprint1.Novapagina();
                folhaCheia = false;
            }
            const int desloca = l.largura * k;
            const double valor = Q_Cheque.FieldByName(QStringLiteral("Valor")).AsFloat();
            const QString formatado = cheque::ValorFormatado(valor);
            RDprint1.Imp(l.linhaValor, l.colunaValor + desloca, u'(' + formatado + u')');
            const cheque::LinhasExtenso ext =
                cheque::ExtensoEmDuasLinhas(cheque::MaiusculasAZ(Extenso1.GetExtenso(valor)), formatado, comValor);
            RDprint1.Imp(l.linhaExtenso1, l.colunaExtenso1 + desloca, ext.linha1);
            RDprint1.Imp(l.linhaExtenso2, l.colunaExtenso2 + desloca, ext.linha2);
            const QString nominal = Q_Cheque.FieldByName(QStringLiteral("Nominal")).AsString();
            RDprint1.Imp(l.linhaNominal, l.colunaNominal + desloca, cheque::NominalComEstrelas(nominal));
            const QDate data = FromTDateTime(Q_Cheque.FieldByName(QStringLiteral("DATA")).AsDateTime()).date();
            RDprint1.Imp(l.linhaData, l.colunaData + desloca, cheque::TextoData(nomeCidade, data));
            RDprint1.Imp(l.linhaAno, l.colunaAno + desloca, data.toString(QStringLiteral("yyyy")));
            if (++k == l.quantidade) {
                k = 0;
                folhaCheia = true;
            }
            Q_Update_Movimento.ParamByName(QStringLiteral("doc")).setAsString(QString::number(qint64(numero_cheque)));
            Q_Update_Movimento.ParamByName(QStringLiteral("nome")).setAsString(nominal);
            Q_Update_Movimento.ParamByName(QStringLiteral("sequencial")).setAsInteger(seq);
            Q_Update_Movimento.ExecSQL();
            numero_cheque += 1;
        }
        pdf = RDprint1.Pdf();
        RDprint1.Fechar();
    } catch (...) {
        // The numbers of this run go back with the unit; the job is not sent.
        RDprint1.Descarta();
        throw;
    }
    unidade.Confirma();
    if (!pdf.isEmpty())
        ui::MessageDlg(Traduz("Cheques gravados no arquivo %1.").arg(QDir::toNativeSeparators(pdf)), ui::MsgKind::Information,
                       ui::mbOKOnly);
}

void TF_Impressao_Cheque_Tovrena::b_versoClick()
{
    if (TB_Work_Cheque.IsEmpty()) return;
    QList<qint64> chaves;
    for (const ChequeDaCorrida& c : ChequesDaLista()) chaves << c.movimento;
    Impressao_Verso(chaves);
}

QList<TF_Impressao_Cheque_Tovrena::ChequeDaCorrida> TF_Impressao_Cheque_Tovrena::ChequesDaLista()
{
    AbreListaDaConta();
    struct Linha {
        ChequeDaCorrida cheque;
        bool numerado;
        qint64 numero;
    };
    QList<Linha> linhas;
    const Field& seq = TB_Work_Cheque.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"));
    const Field& valor = TB_Work_Cheque.FieldByName(QStringLiteral("VALOR"));
    const Field& documento = TB_Work_Cheque.FieldByName(QStringLiteral("DOCUMENTO"));
    for (int linha = 0; linha < TB_Work_Cheque.RecordCount(); ++linha) {
        bool ok = false;
        const qint64 numero = documento.AsStringAt(linha).trimmed().toLongLong(&ok);
        linhas << Linha{{seq.AsVariantAt(linha).toLongLong(), valor.AsFloatAt(linha)}, ok, numero};
    }
    // The list is indexed on the number as text, where "1000" comes before "998": cheques put back
    // into the list go by their number's value, as they came out of the printer.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        if (a.numerado != b.numerado) return a.numerado;
        return a.numerado && a.numero < b.numero;
    });
    QList<ChequeDaCorrida> r;
    for (const Linha& l : linhas) r << l.cheque;
    return r;
}

void TF_Impressao_Cheque_Tovrena::Impressao_Verso(const QList<qint64>& movimentos)
{
    if (!TB_Banco.FindKey({TavrikSpinEdit1->Value()}))
        throw Exception(Traduz("Banco %1 não encontrado.").arg(TavrikSpinEdit1->Value()));
    const Layout l = LeLayout(TB_Banco);
    auto pagina = [&] {
        RDprint1.TamanhoQteColunas = l.largura * l.quantidade;
        RDprint1.TamanhoQteLinhas = l.linhas;
    };
    pagina();
    // The backs are a job of their own: under their own name the printer dialog never proposes
    // the cheques' PDF file for them.
    struct Nome {
        TRDprint& p;
        QString antes;
        ~Nome() { p.Titulo = antes; }
    } nome{RDprint1, RDprint1.Titulo};
    RDprint1.Titulo = QStringLiteral("Versos dos Cheques");
    RDprint1.Abrir();
    RDprint1.Setup();
    pagina();
    int i = 0;
    // Sheets filled so far whose page break is still to be given: a break is given before the
    // next back that prints something, so a run never ends on a blank sheet.
    int folhasCheias = 0;
    for (qint64 movimento : movimentos) {
        Q_Impressao_Verso.Close();
        Q_Impressao_Verso.ParamByName(QStringLiteral("sequencial")).setAsInteger(movimento);
        Q_Impressao_Verso.Open();
        // A cheque that pays no title keeps its place with an empty back, so every back
        // after it lands behind its own cheque.
        QStringList titulos;
        for (Q_Impressao_Verso.First(); !Q_Impressao_Verso.Eof(); Q_Impressao_Verso.Next()) {
            const QString banco = Q_Impressao_Verso.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString();
            // No bank number ("." or "-" as stored, or none at all): the title's own number.
            const bool semBanco = banco.isEmpty() || banco == QLatin1String(".") || banco == QLatin1String("-");
            titulos << Q_Impressao_Verso.FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString() + u'-'
                           + (semBanco ? Q_Impressao_Verso.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() : banco);
        }
        const QString T = titulos.join(QStringLiteral(", "));
        const int C = l.largura * i + 5;
        const int L = l.linhaExtenso1;
        if (!titulos.isEmpty()) {
            for (; folhasCheias > 0; --folhasCheias) RDprint1.Novapagina();
            RDprint1.Imp(L, C, QStringLiteral("Este cheque destina-se ao pagamento de: "));
            RDprint1.Imp(L, C + 41, T.mid(0, 20));
            for (int parte = 0; parte < 5 && T.size() > 20; ++parte) {
                const QString pedaco = T.mid(20 + 60 * parte, 60);
                if (!pedaco.isEmpty()) RDprint1.Imp(L + 1 + parte, C, pedaco);
            }
        }
        if (++i == l.quantidade) {
            i = 0;
            ++folhasCheias;
        }
    }
    const QString pdf = RDprint1.Pdf();
    RDprint1.Fechar();
    if (!pdf.isEmpty())
        ui::MessageDlg(Traduz("Versos dos cheques gravados no arquivo %1.").arg(QDir::toNativeSeparators(pdf)),
                       ui::MsgKind::Information, ui::mbOKOnly);
}

}  // namespace kelto
