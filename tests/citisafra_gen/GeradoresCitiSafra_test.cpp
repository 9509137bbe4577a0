// The Citibank and Safra generators sent through the list and the password dialog on the demo
// database with fixed dates (paid 06/03/2025, sent 05/03/2025 at 10:20:30): golden files of each
// kind of item compared byte for byte and passed through the bank's independent checker, the
// send recorded with each bank's reach of the file counter, the bank's checks reported, and a
// failure while writing under each generator's kind.
// Every golden file was read field by field against the record tables before it was kept; the
// comment of each test names what was checked by hand.
#include "BaseGerador.h"

#include "platform/core/Excecoes.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "remittance/U_GeraPagamentoEletronicoCitiBank.h"
#include "remittance/U_GeraPagamentoEletronicoSafra.h"
#include "remittance/VerificaArquivo.h"
#include "tests/support/CitiBankChecker.h"
#include "tests/support/SafraChecker.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

namespace kelto::teste {
namespace {

using M = QMap<QString, QString>;

constexpr int kContaSafra = 9;      // bank 422, agency 0050, layout "CNAB 400"
constexpr int kContaCitiBank = 10;  // bank 745, account 12345678, layout "CNAB 600"

class GeradoresCitiSafra : public BaseGerador {
protected:
    void SetUp() override
    {
        BaseGerador::SetUp();
        (void)&GeraPagamentoEletronicoCitiBank;
        (void)&GeraPagamentoEletronicoSafra;
    }

    qint64 contador(int conta)
    {
        return valor(QStringLiteral("select NVL(SEQUENCIAL_PAGA_ELETRONICO,0) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO "
                                    "where SEQUENCIAL_CONTA_CORRENTE = %1")
                         .arg(conta))
            .toLongLong();
    }
    qint64 contadores()
    {
        return valor(
                   QStringLiteral("select sum(NVL(SEQUENCIAL_PAGA_ELETRONICO,0)) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"))
            .toLongLong();
    }
    qint64 linhasParametro()
    {
        return valor(QStringLiteral("select count(*) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO")).toLongLong();
    }
    qint64 totalItens(int pagamento)
    {
        const double titulos =
            valor(
                QStringLiteral(
                    "select NVL(sum(M.VALOR),0) from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO I, KELTO_FIN__TITULO_PAGAR_MODALIDADE M "
                    "where M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE and I.SEQUENCIAL_PAGAMENTO = %1")
                    .arg(pagamento))
                .toDouble();
        const double transf =
            valor(QStringLiteral(
                      "select NVL(sum(VALOR),0) from KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA where SEQUENCIAL_PAGAMENTO = %1")
                      .arg(pagamento))
                .toDouble();
        return qRound64((titulos + transf) * 100);
    }

    // Sends the payment, checks the file with the bank's checker and the counter's reach, and
    // compares it with golden/<nome>.REM (ConfereGolden).
    void confere(int pagamento, int conta, const QString& nome)
    {
        const qint64 paga = contador(conta), todas = contadores();
        const QByteArray gerado = geraArquivo(pagamento, conta);
        ASSERT_FALSE(gerado.isEmpty());
        if (conta == kContaCitiBank) {
            EXPECT_EQ(VerificaCitiBank(gerado, totalItens(pagamento)), QStringList{});
            EXPECT_EQ(contadores(), todas + linhasParametro());  // every account's counter
        } else {
            EXPECT_EQ(VerificaSafra(gerado), QStringList{});
            EXPECT_EQ(contadores(), todas + 1);  // the paying account's only
        }
        EXPECT_EQ(contador(conta), paga + 1);
        EXPECT_TRUE(gerado.endsWith("\r\n"));
        EXPECT_EQ(gerado.count('\n'), gerado.count("\r\n"));
        EXPECT_EQ(situacao(pagamento), QStringLiteral("E"));
        EXPECT_EQ(valor(QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                            .arg(pagamento))
                      .toString(),
                  QStringLiteral("PG050300"));

        ConfereGolden(gerado, QStringLiteral(KELTO_GOLDEN_DIR "/") + nome + QStringLiteral(".REM"));
    }

    // The procedure run directly on the current payment of a shown list; the exception that came
    // out of it, if any.
    std::exception_ptr executa(int pagamento, const GeradorRemessa& g)
    {
        form_ = std::make_unique<TF_Enviar_Pagamento_Banco>();
        F_Enviar_Pagamento_Banco = form_.get();
        form_->TavrikRadioGroup1->setItemIndex(0);
        form_->show();
        EXPECT_TRUE(form_->Q_Pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), pagamento));
        TF_Enviar_Pagamento_Banco_Senha senha;
        std::exception_ptr saiu;
        try {
            ExecutaGeracao(F_Enviar_Pagamento_Banco, senha, g);
        } catch (...) {
            saiu = std::current_exception();
        }
        form_.reset();
        F_Enviar_Pagamento_Banco = nullptr;
        return saiu;
    }
};

M Favorecido(const char* nome, const char* tipo, const char* documento)
{
    return {{"RAZAO_SOCIAL_FAVORECIDO", QStringLiteral("'%1'").arg(QString::fromUtf8(nome))},
            {"TIPO_PESSOA_FAVORECIDO", QStringLiteral("'%1'").arg(QString::fromLatin1(tipo))},
            {"CNPJ_CPF_FAVORECIDO", QStringLiteral("'%1'").arg(QString::fromLatin1(documento))}};
}

M Com(M a, const M& b)
{
    for (auto it = b.begin(); it != b.end(); ++it) a[it.key()] = it.value();
    return a;
}

// ---- Citibank ----------------------------------------------------------------------------------

// Credits: a title three days late to another bank's account, a title to an account at Citibank
// itself, and a transfer to the company's own account.
// Checked by hand: PAY 001-090 ("PAY", "076", account 0012345678, 250306, clearing 018 / 000 /
// 000 of the transfer, item numbers, sequence 00000002 to 00000004, the favored CNPJ or CPF
// digits zero-filled, "BRL", the amount 5230.40 less fine 104.61 and interest 3 x 1.73 = 5120.60,
// 2300.00 and 500.00); 157-166 zeros and document types; 167-301 names, addresses, cities, UF
// and postal codes of the suppliers, upper-cased and folded; 313-338 bank 001, agency 3042 and
// account 77123 for the other bank, zeros for Citibank's; 434-445 the Citibank account and "01",
// ten zeros and "00" for the others; 446-498 zeros; TRL counts 3 twice and the gross sum 8030.40.
TEST_F(GeradoresCitiSafra, CitiBankCredito)
{
    inserePagamento(9301, kContaCitiBank);
    insereTitulo(
        9301,
        {93011, 1, QStringLiteral("001"), 5230.40,
         Com(Favorecido("AGROPECUÁRIA VALE VERDE LTDA", "J", "34.567.891/0001-84"), M{{"CODIGO_BANCO_FORNECEDOR", "1"},
                                                                                      {"CODIGO_AGENCIA_FORNECEDOR", "3042"},
                                                                                      {"CONTA_CORRENTE_FORNECEDOR", "'77123'"},
                                                                                      {"CODIGO_COMPENSACAO", "'018'"}}),
         M{{"DATA_VENCIMENTO_ORIGINAL", QString::number(kDataPagamento - 3)}, {"MULTA", "104.61"}, {"MORA_DIARIA", "1.73"}}});
    insereTitulo(9301,
                 {93012, 4, QStringLiteral("001"), 2300.00,
                  Com(Favorecido("MARIA APARECIDA SOUZA", "F", "456.123.789-55"), M{{"CODIGO_BANCO_FORNECEDOR", "745"},
                                                                                    {"CODIGO_AGENCIA_FORNECEDOR", "1"},
                                                                                    {"CONTA_CORRENTE_FORNECEDOR", "'87654321'"},
                                                                                    {"CODIGO_COMPENSACAO", "'000'"}}),
                  M{}});
    insereTransferencia(9301, 93013, 12, QStringLiteral("001"), 500.00, QString());
    confere(9301, kContaCitiBank, QStringLiteral("citibank_credito"));
}

// An administrative cheque with its destination branch and a 5% discount still due.
// Checked by hand: PAY amount 5000.00 + 250.00 = 525000 cents, favored CPF 00098765432100,
// clearing 000, branch 001 at 446-448; TRL gross sum 5000.00.
TEST_F(GeradoresCitiSafra, CitiBankChequeAdministrativo)
{
    inserePagamento(9302, kContaCitiBank);
    insereTitulo(9302, {93021, 3, QStringLiteral("073"), 5000.00,
                        Com(Favorecido("JOÃO CARLOS DA SILVA", "F", "987.654.321-00"),
                            M{{"CODIGO_COMPENSACAO", "'000'"}, {"CODIGO_FILIAL", "'001'"}}),
                        M{{"TIPO_DESCONTO", "'P'"}, {"DESCONTO", "5.00"}, {"DATA_DESCONTO", QString::number(kDataPagamento)}}});
    confere(9302, kContaCitiBank, QStringLiteral("citibank_cheque_administrativo"));
}

// A boleto paid by its typeable line.
// Checked by hand: the 47-digit line zero-filled on the left at 449-498, bank 237 at 313-315
// with zeros for agency and account.
TEST_F(GeradoresCitiSafra, CitiBankBoleto)
{
    inserePagamento(9303, kContaCitiBank);
    insereTitulo(9303, {93031, 6, QStringLiteral("031"), 1870.00,
                        Com(Favorecido("EMBALAGENS PLÁSTICAS ANDRADE LTDA", "J", "67.891.234/0001-47"),
                            M{{"CODIGO_BANCO_FORNECEDOR", "237"},
                              {"CODIGO_COMPENSACAO", "'000'"},
                              {"LINHA_DIGITAVEL_BOLETO", "'23791234050970000000431765432106110120000187000'"}}),
                        M{}});
    confere(9303, kContaCitiBank, QStringLiteral("citibank_boleto"));
}

// ---- Safra -------------------------------------------------------------------------------------

// Credits to accounts: CC at Safra to a company, DOC to a natural person at Itaú, TED to a natural
// person at Sicoob, and a TED transfer to the company's own account.
// Checked by hand: header (01REMESSA11PAGTOS FORNECED, company code 00005000, agency 0000050,
// company name cut to 30, 422, "BANCO SAFRA S.A", 050325, "S", payment number 000301, 000001); details
// 001-142 (02, company CNPJ digits, code, agency, D/T and the item zero-filled to 24, the
// favored CPF or CNPJ digits zero-filled to 14, "01 ", cleaned title numbers, "1", person type 2 /
// 1 / 1 / 2, "C", form 01, titles, due date 060325, gross amounts, CC/DOC/TED); 143-394 bank,
// agency, "000", account, the paying agency, ISPB of 422, 341, 756 and 001, zeros, names,
// payment date, gross amount, "R$", agency digits; trailer total 29930.00 twice, zero sums,
// sequence 000006.
TEST_F(GeradoresCitiSafra, SafraCredito)
{
    const M titulo{{"INDICATIVO_FORMA_PAGAMENTO", "'01'"}};
    inserePagamento(9301, kContaSafra);
    insereTitulo(9301, {93011, 1, QStringLiteral("CC"), 3420.00,
                        Com(Com(Favorecido("AGROPECUÁRIA VALE VERDE LTDA", "J", "34.567.891/0001-84"), titulo),
                            M{{"CODIGO_BANCO_FORNECEDOR", "422"},
                              {"CODIGO_AGENCIA_FORNECEDOR", "50"},
                              {"DIGITO_AGENCIA_FORNECEDOR", "'0'"},
                              {"CONTA_CORRENTE_FORNECEDOR", "'80213'"}}),
                        M{}});
    insereTitulo(9301, {93012, 4, QStringLiteral("DOC"), 1210.00,
                        Com(Com(Favorecido("MARIA APARECIDA SOUZA", "F", "456.123.789-55"), titulo),
                            M{{"CODIGO_BANCO_FORNECEDOR", "341"},
                              {"CODIGO_AGENCIA_FORNECEDOR", "1500"},
                              {"DIGITO_AGENCIA_FORNECEDOR", "'0'"},
                              {"CONTA_CORRENTE_FORNECEDOR", "'44556'"}}),
                        M{}});
    insereTitulo(9301, {93013, 9, QStringLiteral("TED"), 8900.00,
                        Com(Com(Favorecido("PEDRO HENRIQUE OLIVEIRA", "F", "321.654.987-91"), titulo),
                            M{{"CODIGO_BANCO_FORNECEDOR", "756"},
                              {"CODIGO_AGENCIA_FORNECEDOR", "3069"},
                              {"DIGITO_AGENCIA_FORNECEDOR", "'8'"},
                              {"CONTA_CORRENTE_FORNECEDOR", "'11223'"}}),
                        M{}});
    insereTransferencia(9301, 93014, 12, QStringLiteral("TED"), 16400.00, QStringLiteral("01"));
    confere(9301, kContaSafra, QStringLiteral("safra_credito"));
}

// A cheque to a natural person.
// Checked by hand: person type blank, gross amount at 127-139, zeros at 143-165 and 186-192,
// blanks at 166-185 and 193-247, zeros at 248-263 and 348-360, name, payment date, amount, "R$"
// and blanks to 394; trailer 175000 twice and zero sums.
TEST_F(GeradoresCitiSafra, SafraCheque)
{
    inserePagamento(9302, kContaSafra);
    insereTitulo(9302, {93021, 3, QStringLiteral("CHQ"), 1750.00,
                        Com(Favorecido("JOÃO CARLOS DA SILVA", "F", "987.654.321-00"),
                            M{{"INDICATIVO_FORMA_PAGAMENTO", "'01'"}, {"INSTRUCAO", "'PAGAR SOMENTE AO FAVORECIDO'"}}),
                        M{}});
    confere(9302, kContaSafra, QStringLiteral("safra_cheque"));
}

// Boletos: a COB of Safra with a rebate of 20.00 and expenses of 5.50 and an our number of 20
// characters; a CAB of Bradesco without document amount, whose expenses count for nothing.
// Checked by hand: COB document amount 2980.00 - 5.50 + 20.00 = 299450 at 127-139, bank 422 at
// 143-145, zeros to 165, the paying agency, 0000000000067890 at 193-208, 422 and discount 2000
// at 248-263, the bar code at 304-347, surcharge 550 at 348-360; CAB document amount = gross,
// 237, zero discount and surcharge; trailer total 4850.00 twice, surcharges 550 at 249-263 and
// discounts 2000 at 346-360, sequence 000004.
TEST_F(GeradoresCitiSafra, SafraBoleto)
{
    inserePagamento(9303, kContaSafra);
    insereTitulo(9303, {93031, 2, QStringLiteral("COB"), 2980.00,
                        Com(Favorecido("TRANSPORTADORA RODOSUL LTDA", "J", "45.678.912/0001-55"),
                            M{{"INDICATIVO_FORMA_PAGAMENTO", "'01'"},
                              {"CODIGO_BANCO_FORNECEDOR", "422"},
                              {"NOSSO_NUMERO", "'12345678901234567890'"},
                              {"VALOR_DOCUMENTO", "2980.00"},
                              {"CODIGO_BARRA_BOLETO", "'42291101200002980001234097000000003176543210'"}}),
                        M{{"ABATIMENTO", "20.00"}, {"DESPESAS", "5.50"}}});
    insereTitulo(9303, {93032, 6, QStringLiteral("CAB"), 1870.00,
                        Com(Favorecido("EMBALAGENS PLÁSTICAS ANDRADE LTDA", "J", "67.891.234/0001-47"),
                            M{{"INDICATIVO_FORMA_PAGAMENTO", "'01'"},
                              {"CODIGO_BANCO_FORNECEDOR", "237"},
                              {"NOSSO_NUMERO", "'70000000031'"},
                              {"VALOR_DOCUMENTO", "0"},
                              {"CODIGO_BARRA_BOLETO", "'23795101200001870001234097000000003176543210'"}}),
                        M{{"DESPESAS", "3.00"}}});
    confere(9303, kContaSafra, QStringLiteral("safra_boleto"));
}

// A file name that exists: the dialog is offered again and again while the chosen name exists;
// cancelling leaves the existing file as it was and the payment unsent; a free name is written
// and stored as it lies on disk.
TEST_F(GeradoresCitiSafra, SafraAnExistingNameIsOfferedUntilAFreeOne)
{
    inserePagamento(9305, kContaSafra);
    insereTitulo(9305,
                 {93051, 3, QStringLiteral("CHQ"), 1750.00, Favorecido("JOÃO CARLOS DA SILVA", "F", "987.654.321-00"), M{}});
    const QString ocupado = caminho(kContaSafra);
    {
        QFile f(ocupado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("OCUPADO\r\n");
    }
    const QString aviso =
        QStringLiteral("O arquivo ") + ocupado + QStringLiteral(" já existe no diretório! Por favor, digite outro nome!");

    digitaSenha();
    roteiro.expectMessage(ui::MsgKind::Warning, aviso);
    roteiro.cancelFile();
    envia(9305);
    EXPECT_EQ(roteiro.pending(), 0) << roteiro.lines().join(u'\n').toStdString();
    EXPECT_EQ(situacao(9305), QStringLiteral("A"));
    EXPECT_EQ(arquivos(kContaSafra), QStringList{QStringLiteral("PG050300.REM")});

    roteiro.clear();
    digitaSenha();
    roteiro.expectMessage(ui::MsgKind::Warning, aviso);
    roteiro.chooseFile(ocupado);
    roteiro.expectMessage(ui::MsgKind::Warning, aviso);
    roteiro.chooseFile(dirRemessa(kContaSafra) + QStringLiteral("pg0503xy.rem"));
    roteiro.expectMessage(ui::MsgKind::Information,
                          QStringLiteral("Arquivo ") + dirRemessa(kContaSafra) + QStringLiteral("PG0503XY.REM gerado !"));
    envia(9305);
    EXPECT_EQ(roteiro.pending(), 0) << roteiro.lines().join(u'\n').toStdString();
    EXPECT_EQ(situacao(9305), QStringLiteral("E"));
    EXPECT_EQ(valor(QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 9305"))
                  .toString(),
              QStringLiteral("PG0503XY"));
    QFile antigo(ocupado);
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), QByteArray("OCUPADO\r\n"));
    QFile novo(dirRemessa(kContaSafra) + QStringLiteral("PG0503XY.REM"));
    ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
    EXPECT_EQ(VerificaSafra(novo.readAll()), QStringList{});
}

// ---- checks and failures -----------------------------------------------------------------------

struct CasoRecusa {
    const char* nome;
    int conta;
    std::function<void(GeradoresCitiSafra&)> monta;
    QStringList log;
};

class RecusasCitiSafra : public GeradoresCitiSafra {
public:
    using BaseGerador::insereTitulo;
    using BaseGerador::insereTransferencia;
};

const QString kFilial = QStringLiteral("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!");
const QString kModalidade = QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");

// What each bank refuses: the log report, "Envio do arquivo cancelado !", no file, the payment
// approved and no counter moved.
TEST_F(RecusasCitiSafra, TheBanksChecksStopTheSend)
{
    const M citi = Com(Favorecido("JOÃO CARLOS DA SILVA", "F", "987.654.321-00"), M{{"CODIGO_COMPENSACAO", "'000'"}});
    const CasoRecusa casos[] = {
        {"Citibank: administrative cheque without its branch",
         kContaCitiBank,
         [&](GeradoresCitiSafra& t) {
             static_cast<RecusasCitiSafra&>(t).insereTitulo(9300, {93001, 3, QStringLiteral("073"), 100.00, citi, M{}});
         },
         {kFilial}},
        {"Citibank: a title and a transfer without modality, both logged",
         kContaCitiBank,
         [&](GeradoresCitiSafra& t) {
             auto& r = static_cast<RecusasCitiSafra&>(t);
             r.insereTitulo(9300, {93001, 3, QStringLiteral(" "), 100.00, citi, M{}});
             r.insereTransferencia(9300, 93002, 12, QStringLiteral(" "), 50.00, QString());
         },
         {kModalidade, kModalidade}},
        {"Safra: a title without modality",
         kContaSafra,
         [&](GeradoresCitiSafra& t) {
             static_cast<RecusasCitiSafra&>(t).insereTitulo(9300, {93001, 3, QStringLiteral(" "), 100.00, citi, M{}});
         },
         {kModalidade}},
    };
    for (const CasoRecusa& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 9300"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA WHERE SEQUENCIAL_PAGAMENTO = 9300"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE >= 93000"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR >= 93000"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 9300"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__LOG_REMESSA_PAGFOR"));
        roteiro.clear();
        inserePagamento(9300, c.conta);
        c.monta(*this);
        const qint64 antes = contadores();
        QStringList previstos;
        roteiro.onPreview = [&](ui::Printable& p) { previstos << p.title(); };
        digitaSenha();
        roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
        envia(9300);
        EXPECT_EQ(roteiro.pending(), 0) << roteiro.lines().join(u'\n').toStdString();
        EXPECT_EQ(log(), c.log);
        EXPECT_EQ(previstos, QStringList{QStringLiteral("Inconsistências Arquivo Remessa Pag-For")});
        EXPECT_EQ(arquivos(c.conta), QStringList{});
        EXPECT_EQ(situacao(9300), QStringLiteral("A"));
        EXPECT_EQ(contadores(), antes);
    }
}

// A payment whose only item is a Safra transfer with a blank modality is not refused: transfers
// are not checked. The blank is found within "CC, DOC, TED", so it is written as a credit.
TEST_F(RecusasCitiSafra, SafraDoesNotCheckTransfers)
{
    inserePagamento(9304, kContaSafra);
    insereTransferencia(9304, 93041, 12, QStringLiteral(" "), 75.00, QString());
    const QByteArray gerado = geraArquivo(9304, kContaSafra);
    const QStringList l = Linhas(gerado);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1].mid(106, 1), u"2");
    EXPECT_EQ(l[1].mid(110, 10), u"0000000000");
    EXPECT_EQ(l[1].mid(126, 16), u"0000000007500   ");
    EXPECT_EQ(l[2].mid(124, 15), u"000000000007500");
    EXPECT_EQ(l[2].right(6), u"000003");
    EXPECT_EQ(situacao(9304), QStringLiteral("E"));
}

// A character a bank file cannot hold, in the second item's name: under either generator the
// failure goes on at once, the short file never verified (no verifier's word blames the data).
// The failure says the payment was not sent, the records before it were written under the
// working name, and nothing is recorded nor left.
TEST_F(GeradoresCitiSafra, AFailureWhileWritingUnderEachGeneratorsKind)
{
    struct Caso {
        const char* nome;
        int conta;
        std::function<GeradorRemessa()> gerador;
        QString modalidade;
        int linhas;
        QStringList avisos;
    };
    const Caso casos[] = {
        {"Citibank: passed on, not verified", kContaCitiBank, [] { return GeradorCitiBank(); }, QStringLiteral("001"), 1, {}},
        {"Safra: passed on at once", kContaSafra, [] { return GeradorSafra(); }, QStringLiteral("TED"), 2, {}},
    };
    int pagamento = 9310;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++pagamento;
        roteiro.clear();
        roteiro.setAnswerOkMessages(true);
        inserePagamento(pagamento, c.conta);
        const M fav =
            Com(Favorecido("PEDRO HENRIQUE OLIVEIRA", "F", "321.654.987-91"), M{{"CODIGO_BANCO_FORNECEDOR", "756"},
                                                                                {"CODIGO_AGENCIA_FORNECEDOR", "3069"},
                                                                                {"CONTA_CORRENTE_FORNECEDOR", "'11223'"},
                                                                                {"CODIGO_COMPENSACAO", "'018'"},
                                                                                {"INDICATIVO_FORMA_PAGAMENTO", "'01'"}});
        insereTitulo(pagamento, {pagamento * 10 + 1, 9, c.modalidade, 100.00, fav, M{}});
        insereTitulo(pagamento, {pagamento * 10 + 2, 9, c.modalidade, 200.00, fav, M{}});
        auto nome = con_->prepare(QStringLiteral("UPDATE KELTO_FIN__TITULO_PAGAR_MODALIDADE SET RAZAO_SOCIAL_FAVORECIDO = ?1 "
                                                 "WHERE ID_TITULO_PAGAR_MODALIDADE = ?2"));
        nome->bind(1, QStringLiteral("PEDRO \x01"));
        nome->bind(2, pagamento * 10 + 2);
        nome->step();
        nome.reset();
        const qint64 antes = contadores();

        QByteArray escrito;
        const QFileInfo final(caminho(c.conta));
        EtapasRemessa() = [&](EtapaRemessa e) {
            QFile t(final.path() + QStringLiteral("/.") + final.fileName() + QStringLiteral(".envio"));
            if (e == EtapaRemessa::Gravacao && t.open(QIODevice::ReadOnly)) escrito = t.readAll();
        };
        const std::exception_ptr saiu = executa(pagamento, c.gerador());
        EtapasRemessa() = nullptr;

        ASSERT_TRUE(saiu);
        try {
            std::rethrow_exception(saiu);
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("O caractere \"U+0001\" não pode ser gravado no arquivo de remessa.\n"
                                                  "O pagamento %1 não foi enviado.")
                                       .arg(pagamento));
        } catch (...) {
            ADD_FAILURE() << "another exception came out";
        }
        QStringList avisos;
        for (const ui::Shown& s : roteiro.messages()) avisos << s.text;
        EXPECT_EQ(avisos, c.avisos);
        EXPECT_EQ(Linhas(escrito).size(), c.linhas);
        EXPECT_FALSE(final.exists());
        EXPECT_FALSE(QFile::exists(final.path() + QStringLiteral("/.") + final.fileName() + QStringLiteral(".envio")));
        EXPECT_EQ(situacao(pagamento), QStringLiteral("A"));
        EXPECT_EQ(contadores(), antes);
    }
}

}  // namespace
}  // namespace kelto::teste
