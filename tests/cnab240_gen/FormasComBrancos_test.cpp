// A launch form stored with a blank before or after it (" 22", "22 ") is the same form as its
// digits in every CNAB 240 layout: the items and batches read from the payment list's queries give
// the same file, byte for byte, or the same refusal, as the form stored without the blank; two
// rows of one form, one padded and one not, share one batch in its place among the others.
#include "BaseGerador.h"

#include "cnab240/EscritorCNAB240.h"
#include "cnab240/LayoutBradescoCNAB240.h"
#include "cnab240/LayoutBrasilCNAB240.h"
#include "cnab240/LayoutCNAB240.h"
#include "cnab240/LayoutHSBCCNAB240.h"
#include "cnab240/LayoutItauCNAB240.h"
#include "cnab240/LayoutRealCNAB240.h"
#include "cnab240/LayoutSantanderCNAB240.h"
#include "cnab240/ValidacaoBradescoCNAB240.h"
#include "cnab240/ValidacaoBrasilCNAB240.h"
#include "cnab240/ValidacaoCNAB240.h"
#include "cnab240/ValidacaoHSBCCNAB240.h"
#include "cnab240/ValidacaoItauCNAB240.h"
#include "cnab240/ValidacaoRealCNAB240.h"
#include "cnab240/ValidacaoSantanderCNAB240.h"
#include "platform/core/Excecoes.h"
#include "platform/data/Query.h"
#include "remittance/ItensArquivo.h"
#include "remittance/LeituraRemessa.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "tests/cnab240/FixturesCNAB240.h"

#include <string>

namespace kelto::teste {
namespace {

using M = QMap<QString, QString>;

// Payment key that SetUp inserts and resultados reads back; all three rows below hang under it.
constexpr int kPagamento = 9550;
// guarda rewrites only kItemA and kItemB, so kItemCredito keeps form 01 in every case.
constexpr int kItemA = 95501, kItemB = 95502, kItemCredito = 95503;

// One row of the layout table: a name for the failure trace, the layout getter handed to
// EscreveCNAB240, and the checks run over all rows with the remittance parameter.
struct LeiauteComChecagem {
    const char* nome;
    const LeiauteCNAB240& (*leiaute)();
    std::vector<ProblemaRemessa> (*valida)(const std::vector<ItemArquivo>&, const ParametroRemessa&);
};

// A bank's checks take one row; the table runs them over every row, as the generator does.
template <std::vector<ProblemaRemessa> (*valida)(const ItemArquivo&)>
std::vector<ProblemaRemessa> SemParametro(const std::vector<ItemArquivo>& itens, const ParametroRemessa&)
{
    std::vector<ProblemaRemessa> log;
    for (const ItemArquivo& item : itens) {
        // Problems follow the rows' order, then each row's own order, so log lines from two runs
        // line up position by position.
        std::vector<ProblemaRemessa> doItem = valida(item);
        log.insert(log.end(), doItem.begin(), doItem.end());
    }
    return log;
}

// The order of this table fixes the index k shared by resultados' output and the test's comparison
// loop; a new entry adds one more result list with no other change.
const LeiauteComChecagem kLeiautes[] = {
    {"genérico", &LeiauteGenericoCNAB240, &ValidaItensCNAB240},
    {"Bradesco", &LeiauteBradescoCNAB240, &SemParametro<ValidaItemBradescoCNAB240>},
    {"Brasil", &LeiauteBrasilCNAB240, &SemParametro<ValidaItemBrasilCNAB240>},
    {"Real", &LeiauteRealCNAB240, &SemParametro<ValidaItemRealCNAB240>},
    {"Itaú", &LeiauteItauCNAB240, &SemParametro<ValidaItemItauCNAB240>},
    {"Santander", &LeiauteSantanderCNAB240, &SemParametro<ValidaItemSantanderCNAB240>},
    {"HSBC", &LeiauteHSBCCNAB240, &SemParametro<ValidaItemHSBCCNAB240>},
};

// SetUp builds one payment with three rows; each case rewrites the stored forms with guarda and
// rereads everything with resultados.
class FormasComBrancos : public BaseGerador {
protected:
    void SetUp() override
    {
        BaseGerador::SetUp();
        // The payment row must exist before its titles are inserted under it, on the kContaSicoob
        // account.
        inserePagamento(kPagamento, kContaSicoob);
        // Two rows of the form under test, filled for every family of segments (account, bar
        // code, bill, tax, vehicle, PIX), and a credit of form 01 whose batch the other's order
        // is seen against.
        const M tudo{{"CODIGO_BANCO_FORNECEDOR", "237"},
                     {"CODIGO_AGENCIA_FORNECEDOR", "2345"},
                     {"DIGITO_AGENCIA_FORNECEDOR", "'6'"},
                     {"CONTA_CORRENTE_FORNECEDOR", "'99887'"},
                     {"DIGITO_CONTA_FORNECEDOR", "'1'"},
                     {"CODIGO_COMPENSACAO", "'018'"},
                     {"RAZAO_SOCIAL_FAVORECIDO", "'TRANSPORTADORA RODOSUL LTDA'"},
                     {"TIPO_PESSOA_FAVORECIDO", "'J'"},
                     {"CNPJ_CPF_FAVORECIDO", "'45.678.912/0001-55'"},
                     {"CARTEIRA", "'09'"},
                     {"NOSSO_NUMERO", "'70000000031'"},
                     {"CAMPO_LIVRE", "'2345097000000003176543210'"},
                     {"DIGITO_CODIGO_BARRA", "'5'"},
                     {"FATOR_VENCIMENTO", "'1012'"},
                     {"VALOR_DOCUMENTO", "2630.80"},
                     {"CODIGO_BARRA_BOLETO", "'83600000009803300772025031000000000880000008'"},
                     {"LINHA_DIGITAVEL_BOLETO", "'83600000009 8 03300772025 0 31000000000 8 80000008000 1'"},
                     {"DATA_VENCIMENTO_BOLETO", QString::number(kDataPagamento + 4)},
                     {"DATA_PAGAMENTO_BOLETO", QString::number(kDataPagamento)},
                     {"TIPO_CONTRIBUINTE", "'02'"},
                     {"ID_CONTRIBUINTE", "'12345678000195'"},
                     {"NOME_CONTRIBUINTE", "'FRIGORIFICO SERRA AZUL ALIMENTOS LTDA'"},
                     {"CODIGO_RECEITA_TRIBUTO", "'5952'"},
                     {"EXERCICIO", "'28022025'"},
                     {"NUMERO_REFERENCIA_TRIBUTO", "'12345678901234567'"},
                     {"VALOR_RECEITA_BRUTA_ACUMULADA", "500000.00"},
                     {"INSCRICAO_ESTADUAL", "'123456789'"},
                     {"CODIGO_DIVIDA_ATIVA", "'1234567890123'"},
                     {"NUMERO_PARCELA_NOTIFICACAO", "'1'"},
                     {"RENAVAM", "'12345678901'"},
                     {"UNIDADE_FEDERATIVA", "'SC'"},
                     {"CODIGO_MUNICIPIO", "'4204202'"},
                     {"PLACA", "'ABC1D23'"},
                     {"TIPO_CHAVE", "'03'"},
                     {"CHAVE_PIX", "'pagamentos@rodosul.com.br'"},
                     {"PIX_QRCODE", "'00020126580014br.gov.bcb.pix0136rodosul'"}};
        // kItemA carries a fine of 12.00 in its second map and kItemB none, so the two rows of the
        // form differ in amount while sharing every segment field.
        insereTitulo(kPagamento, {kItemA, 2, QStringLiteral("01"), 2646.30, tudo, M{{"MULTA", "12.00"}}});
        insereTitulo(kPagamento, {kItemB, 6, QStringLiteral("01"), 980.33, tudo, M{}});
        // The credit row keeps form 01 throughout, so its batch stays fixed and the padded rows'
        // batch must fall in the same place beside it as the unpadded one.
        insereTitulo(kPagamento, Credito(kItemCredito));
    }

    // The two rows' stored forms.
    void guarda(const QString& a, const QString& b)
    {
        // The form goes into the quoted literal exactly as given, blank included, e.g. ' 22' for a
        // and '22 ' for b.
        for (const auto& [item, forma] : {std::pair{kItemA, a}, std::pair{kItemB, b}})
            exec(QStringLiteral("UPDATE KELTO_FIN__TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '%1' "
                                "WHERE ID_TITULO_PAGAR_MODALIDADE = %2")
                     .arg(forma)
                     .arg(item));
    }

    // What each layout makes of the payment as the list's queries read it: the bank's checks of
    // the rows, then the file's lines or the refusal of the writer.
    std::vector<QStringList> resultados()
    {
        Query arquivo, lote;
        arquivo.setDatabaseName(QStringLiteral("Data_Base"));
        arquivo.SQL = SqlEnviarPagamento::Arquivo();
        arquivo.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).setAsFloat(kPagamento);
        arquivo.ParamByName(QStringLiteral("DATA_PAGAMENTO")).setAsDate(QDate(2025, 3, 6));
        // The file query takes the payment and the fixed date 06/03/2025; the batch query below
        // takes only the payment, with its parameter spelled in lower case.
        arquivo.Open();
        lote.setDatabaseName(QStringLiteral("Data_Base"));
        lote.SQL = SqlEnviarPagamento::Lote();
        lote.ParamByName(QStringLiteral("sequencial_pagamento")).setAsFloat(kPagamento);
        lote.Open();
        // Rows and batches are read once and shared by every layout in the loop, so layouts differ
        // only in their checks and in how they write.
        const ItensArquivo itens(arquivo);
        const std::vector<LoteRemessa> lotes = LeLotes(lote);
        const ContextoRemessa contexto = Contexto();

        std::vector<QStringList> r;
        for (const LeiauteComChecagem& l : kLeiautes) {
            QStringList saida;
            // Check problems go first, as "log <sequence>: <message>", before any written line, so
            // a changed check and a changed file both show as a different line.
            for (const ProblemaRemessa& p : l.valida(itens.Todos(), contexto.parametro))
                saida << QStringLiteral("log %1: %2").arg(p.Sequencial).arg(p.Mensagem);
            // Fresh counters for each layout, so one layout's counts do not carry into the next.
            ContadoresRemessa contadores;
            try {
                EscreveCNAB240(
                    l.leiaute(), contexto, lotes,
                    [&](std::size_t i, const std::function<void(const ItemArquivo&)>& f) {
                        // The writer asks for batch i's rows, which are the rows matching that
                        // batch's purpose and stored form; a padded form must still match the form
                        // the batch query read, or its rows go unwritten.
                        itens.ParaCadaDoPar(lotes[i].FINALIDADE_DOC, lotes[i].MODALIDADE_PAGAMENTO, f);
                    },
                    itens.Primeiro().VALOR_TOTAL, contadores, [&saida](const QString& linha) { saida << linha; });
            } catch (const Exception& e) {
                // Lines already written stay in saida and the refusal is appended after them, so a
                // partial file plus refusal is compared as a whole.
                saida << QStringLiteral("recusado: ") + e.Message();
            }
            r.push_back(saida);
        }
        return r;
    }
};

TEST_F(FormasComBrancos, APaddedFormWritesTheSameFileOrTheSameRefusalInEveryLayout)
{
    int escritas = 0;  // forms some layout writes a detail of: the table reaches them
    // All 100 two-digit forms are tried, including ones no layout writes; for those the expected
    // result is the checks and the refusal.
    for (int n = 0; n <= 99; ++n) {
        // Zero-padded to two digits: n = 7 gives "07", so antes is " 07" and depois "07 ".
        const QString forma = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString antes = u' ' + forma, depois = forma + u' ';
        guarda(forma, forma);
        // The baseline with both rows unpadded is taken anew for each form, since every form gives
        // different results.
        const std::vector<QStringList> esperado = resultados();
        // Three paddings are tried: blank before on A and after on B, the reverse, and blank
        // before on both.
        for (const auto& [a, b] : {std::pair{antes, depois}, std::pair{depois, antes}, std::pair{antes, antes}}) {
            guarda(a, b);
            const std::vector<QStringList> obtido = resultados();
            for (std::size_t k = 0; k < std::size(kLeiautes); ++k) {
                SCOPED_TRACE(std::string(kLeiautes[k].nome) + " \"" + a.toStdString() + "\" \"" + b.toStdString() + "\"");
                EXPECT_EQ(obtido[k].size(), esperado[k].size());
                // Sizes are checked above; here only the shared prefix is compared, and the first
                // differing line is reported, so one shifted line does not flood the output.
                for (qsizetype i = 0; i < std::min(obtido[k].size(), esperado[k].size()); ++i)
                    if (obtido[k][i] != esperado[k][i]) {
                        ADD_FAILURE() << "first different line " << i + 1 << ":\n  " << obtido[k][i].toStdString()
                                      << "\n  expected\n  " << esperado[k][i].toStdString();
                        break;
                    }
            }
        }
        for (const QStringList& l : esperado)
            if (l.size() > 7 && !l.back().startsWith(u"recusado")) {
                ++escritas;
                break;
            }
    }
    // At least 25 of the 100 forms must be written by some layout, so the test cannot pass by
    // every layout refusing every form.
    EXPECT_GE(escritas, 25);
}

}  // namespace
}  // namespace kelto::teste
