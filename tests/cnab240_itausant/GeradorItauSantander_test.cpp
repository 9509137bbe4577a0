// The Itaú and Santander CNAB 240 generators through the list and the password dialog on the demo
// database with fixed dates: a golden file of every launch form of each bank (compared byte for
// byte and passed through the independent structural checker) and the edge cases as a
// table (what is logged, whether a file is left, whether the payment is recorded as sent).
#include "BaseGerador.h"

#include "cnab240/GeradoresCNAB240.h"
#include "frame/U_Library.h"
#include "host/TF_Processar_Retorno_Host.h"
#include "returns/U_ProcessarRetornoSantander.h"
#include "tests/support/Cnab240Checker.h"

#include <QFile>

namespace kelto::teste {
namespace {

using M = QMap<QString, QString>;

constexpr int kContaSantander = 2;  // bank 33
constexpr int kContaItau = 5;       // bank 341

struct Banco {
    const char* nome;
    int conta;
    const char* extensao;
    const char* sufixo;
};
const Banco kItau{"Itau", kContaItau, ".REM", " gerado !"};
const Banco kSantander{"Santander", kContaSantander, ".TXT", " gerado!"};

class GeradorItauSantander : public BaseGerador {
protected:
    void SetUp() override
    {
        BaseGerador::SetUp();
        ASSERT_FALSE(frame::entradasNaoDisponiveis().contains(QStringLiteral("ex_gera_pagamento_eletronico_itau")));
        ASSERT_FALSE(frame::entradasNaoDisponiveis().contains(QStringLiteral("ex_gera_pagamento_eletronico_santander")));
        (void)&GeraPagamentoEletronicoItau;
        (void)&GeraPagamentoEletronicoSantander;
        exec(QStringLiteral(
            "UPDATE KELTO_FIN.CONTA_CORRENTE SET IDENTIFICACAO_EMPRESA = '445566' WHERE SEQUENCIAL_CONTA_CORRENTE = 2"));
    }

    QString arquivo(const Banco& b) { return dirRemessa(b.conta) + QStringLiteral("PG050300") + QLatin1String(b.extensao); }

    QByteArray gera(const Banco& b, int pagamento)
    {
        digitaSenha();
        roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Arquivo ") + arquivo(b) + QLatin1String(b.sufixo));
        envia(pagamento);
        EXPECT_EQ(roteiro.pending(), 0) << roteiro.lines().join(u'\n').toStdString();
        QFile f(arquivo(b));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Sends the payment and compares its file with golden/<nome> (ConfereGolden).
    void confere(const Banco& b, int pagamento, const QString& nome)
    {
        const QByteArray gerado = gera(b, pagamento);
        ASSERT_FALSE(gerado.isEmpty());
        EXPECT_EQ(VerificaCnab240(gerado), QStringList{});
        for (const QString& l : Linhas(gerado)) EXPECT_EQ(l.size(), 240) << l.toStdString();
        EXPECT_EQ(gerado.count('\n'), gerado.count("\r\n"));
        EXPECT_EQ(situacao(pagamento), QStringLiteral("E"));
        EXPECT_EQ(valor(QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                            .arg(pagamento))
                      .toString(),
                  QStringLiteral("PG050300"));

        ConfereGolden(gerado, QStringLiteral(KELTO_GOLDEN_DIR "/") + nome + QLatin1String(b.extensao));
    }
};

// A favoured account of bank `banco`.
M Conta(const char* banco, const char* agencia, const char* conta, const char* digito)
{
    return M{{"CODIGO_BANCO_FORNECEDOR", banco},
             {"CODIGO_AGENCIA_FORNECEDOR", agencia},
             {"DIGITO_AGENCIA_FORNECEDOR", "'1'"},
             {"CONTA_CORRENTE_FORNECEDOR", QStringLiteral("'%1'").arg(QLatin1String(conta))},
             {"DIGITO_CONTA_FORNECEDOR", QStringLiteral("'%1'").arg(QLatin1String(digito))},
             {"CODIGO_COMPENSACAO", "'018'"},
             {"RAZAO_SOCIAL_FAVORECIDO", "'Construções São José'"},
             {"TIPO_PESSOA_FAVORECIDO", "'J'"},
             {"CNPJ_CPF_FAVORECIDO", "'67.891.234/0001-47'"}};
}

M Mais(M a, const M& b)
{
    for (auto it = b.begin(); it != b.end(); ++it) a[it.key()] = it.value();
    return a;
}

// The check digit of a 44-digit bar code (modulo 11 from the right, weights 2 to 9, position 5 left out).
QString ComDigito(QString codigo)
{
    int soma = 0, peso = 2;
    for (int i = 43; i >= 0; --i) {
        if (i == 4) continue;
        soma += codigo[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = 11 - soma % 11;
    codigo[4] = QChar(u'0' + (r == 0 || r == 10 || r == 11 ? 1 : r));
    return codigo;
}

// A boleto of bank 237 with its bar code and typeable line.
M Boleto()
{
    static const QString barras = ComDigito(QStringLiteral("23790101200002000000918000000000012345670000"));
    return M{{"CODIGO_BANCO_FORNECEDOR", "237"},
             {"RAZAO_SOCIAL_FAVORECIDO", "'Construções São José'"},
             {"TIPO_PESSOA_FAVORECIDO", "'J'"},
             {"CNPJ_CPF_FAVORECIDO", "'67.891.234/0001-47'"},
             {"DIGITO_CODIGO_BARRA", QLatin1Char('\'') + barras.mid(4, 1) + QLatin1Char('\'')},
             {"FATOR_VENCIMENTO", "'1012'"},
             {"VALOR_DOCUMENTO", "2000.00"},
             {"CAMPO_LIVRE", "'0918000000000012345670000'"},
             {"CODIGO_BARRA_BOLETO", QLatin1Char('\'') + barras + QLatin1Char('\'')},
             {"LINHA_DIGITAVEL_BOLETO", "'23790918000000000012345670000009510120000200000'"},
             {"RAZAO_SOCIAL_PAGADOR", "'Frigorífico Serra Azul'"},
             {"TIPO_PESSOA_PAGADOR", "'J'"},
             {"CNPJ_CPF_PAGADOR", "'12.345.678/0001-95'"},
             {"DATA_VENCIMENTO_BOLETO", QString::number(kDataPagamento + 3)}};
}

// A tax without bar code of form `forma`.
M Tributo()
{
    return M{{"TIPO_CONTRIBUINTE", "'02'"},
             {"ID_CONTRIBUINTE", "'12.345.678/0001-95'"},
             {"NOME_CONTRIBUINTE", "'Frigorífico São João'"},
             {"CODIGO_RECEITA_TRIBUTO", "'5952'"},
             {"EXERCICIO", "'022025'"},
             {"NUMERO_REFERENCIA_TRIBUTO", "'00000000000012345'"},
             {"VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00"},
             {"INSCRICAO_ESTADUAL", "'254.123.456'"},
             {"CODIGO_DIVIDA_ATIVA", "'77'"},
             {"NUMERO_PARCELA_NOTIFICACAO", "'3'"},
             {"RENAVAM", "'00123456789'"},
             {"NOVO_RENAVAM", "'000123456789'"},
             {"UNIDADE_FEDERATIVA", "'SC'"},
             {"CODIGO_MUNICIPIO", "'4204202'"},
             {"PLACA", "'MKZ1A23'"},
             {"ID_PARAMETRO_PAGAMENTO_INSS", "1"},
             {"VALOR_HONORARIO", "12.50"}};
}

TituloFixo Titulo(int item, const char* forma, double valor, M modalidade, M titulo = {})
{
    return {item, 7, QString::fromLatin1(forma), valor, std::move(modalidade), std::move(titulo)};
}

// ---- Itaú ----

// Credits: form 01 to an Itaú account (agency as 4 digits, account as 5), form 41 to another bank
// with a two-character digit, form 10 to Itaú (account part zeros) and a transfer between own
// accounts of form 43 ("your number" T...).
TEST_F(GeradorItauSantander, ItauCreditos)
{
    inserePagamento(9501, kContaItau);
    insereTitulo(9501, Titulo(95011, "01", 1500.75, Conta("341", "1500", "12345", "6")));
    insereTitulo(9501, Titulo(95012, "41", 980.00, Conta("237", "2345", "99887", "1X")));
    insereTitulo(9501, Titulo(95013, "10", 120.00, Conta("341", "1500", "55555", "2")));
    insereTransferencia(9501, 59, 12, QStringLiteral("43"), 4000.00, QStringLiteral("20"));
    confere(kItau, 9501, QStringLiteral("itau_creditos"));
}

// Boletos of forms 30 and 31: J, J-52 and B; the 31 with a 10% discount still due (deductions
// 200.00 of 2000.00).
TEST_F(GeradorItauSantander, ItauBoletos)
{
    inserePagamento(9502, kContaItau);
    insereTitulo(9502, Titulo(95021, "30", 1530.00, Boleto()));
    insereTitulo(9502,
                 Titulo(95022, "31", 2000.00, Boleto(),
                        M{{"TIPO_DESCONTO", "'P'"}, {"DESCONTO", "10"}, {"DATA_DESCONTO", QString::number(kDataPagamento)}}));
    confere(kItau, 9502, QStringLiteral("itau_boletos"));
}

// PIX by key (45) and by QR code (47).
TEST_F(GeradorItauSantander, ItauPix)
{
    inserePagamento(9503, kContaItau, 1);
    insereTitulo(9503, Titulo(95031, "45", 730.00,
                              Mais(Conta("1", "1234", "55443", "2"),
                                   M{{"TIPO_CHAVE", "'02'"}, {"CHAVE_PIX", "'pix@fornecedor.com.br'"}})));
    insereTitulo(9503, Titulo(95032, "47", 220.00,
                              Mais(Conta("1", "1234", "55443", "2"), M{{"TIPO_CHAVE", "'04'"},
                                                                       {"CHAVE_PIX", "'5f2b7c1e4a3d4e8f9b6a000000000001'"},
                                                                       {"PIX_QRCODE", "'00020126580014BR.GOV.BCB.PIX0136'"}})));
    confere(kItau, 9503, QStringLiteral("itau_pix"));
}

// PIX by QR code with additions and deductions: segment J carries the gross amount at 100-114
// and 153-167, as the batch trailer sums it; a net amount there would not be the payment's.
TEST_F(GeradorItauSantander, ItauPixQrCodeWithAdditionsAndDeductionsWritesTheGrossAmount)
{
    inserePagamento(9506, kContaItau, 1);
    insereTitulo(9506, Titulo(95061, "47", 220.00,
                              Mais(Conta("1", "1234", "55443", "2"), M{{"TIPO_CHAVE", "'04'"},
                                                                       {"CHAVE_PIX", "'5f2b7c1e4a3d4e8f9b6a000000000001'"},
                                                                       {"PIX_QRCODE", "'00020126580014BR.GOV.BCB.PIX0136'"}}),
                              M{{"DESPESAS", "5.00"}, {"ABATIMENTO", "10.00"}}));
    const QByteArray gerado = gera(kItau, 9506);
    EXPECT_EQ(VerificaCnab240(gerado), QStringList{});
    const QStringList l = Linhas(gerado);
    ASSERT_EQ(l.size(), 8);
    ASSERT_EQ(l[4].mid(13, 1), QStringLiteral("J"));
    EXPECT_EQ(l[4].mid(99, 15), QStringLiteral("000000000022000"));
    EXPECT_EQ(l[4].mid(152, 15), QStringLiteral("000000000022000"));
    EXPECT_EQ(l[6].mid(23, 18), QStringLiteral("000000000000022000"));
    EXPECT_EQ(situacao(9506), QStringLiteral("E"));
}

// Bills by typeable line (13, 19): O and the bills' batch trailer.
TEST_F(GeradorItauSantander, ItauContas)
{
    inserePagamento(9504, kContaItau);
    insereTitulo(9504, Titulo(95041, "13", 123.45, Mais(Boleto(), Tributo())));
    insereTitulo(9504, Titulo(95042, "19", 88.10, Mais(Boleto(), Tributo())));
    confere(kItau, 9504, QStringLiteral("itau_contas"));
}

// Taxes without bar code: DARF, GPS, DARF Simples, GARE (B with phone and fees), IPVA and DPVAT,
// each in its batch with the taxes' trailer.
TEST_F(GeradorItauSantander, ItauTributos)
{
    inserePagamento(9505, kContaItau);
    int item = 95050;
    for (const char* forma : {"16", "17", "18", "22", "25", "27"}) insereTitulo(9505, Titulo(++item, forma, 600.00, Tributo()));
    confere(kItau, 9505, QStringLiteral("itau_tributos"));
}

// ---- Santander ----

// Credits of forms 01 and 03 (A and B) and a credit order of form 35 (I).
TEST_F(GeradorItauSantander, SantanderCreditos)
{
    inserePagamento(9601, kContaSantander);
    insereTitulo(9601,
                 Titulo(96011, "01", 1500.75, Conta("33", "215", "13004321", "9"),
                        M{{"ABATIMENTO", "10.00"}, {"DESCONTO", "5.00"}, {"DATA_DESCONTO", QString::number(kDataPagamento)}}));
    insereTitulo(9601, Titulo(96012, "03", 980.00, Conta("237", "2345", "99887", "1X")));
    insereTitulo(9601, Titulo(96013, "35", 450.00, Conta("33", "215", "13004321", "9")));
    confere(kSantander, 9601, QStringLiteral("santander_creditos"));
}

// Boletos of forms 30 and 31: J and J-52.
TEST_F(GeradorItauSantander, SantanderBoletos)
{
    inserePagamento(9602, kContaSantander);
    insereTitulo(9602, Titulo(96021, "30", 1530.00, Boleto()));
    insereTitulo(9602, Titulo(96022, "31", 2000.00, Boleto()));
    confere(kSantander, 9602, QStringLiteral("santander_boletos"));
}

// A bill with bar code (11): O.
TEST_F(GeradorItauSantander, SantanderContas)
{
    inserePagamento(9603, kContaSantander);
    insereTitulo(9603, Titulo(96031, "11", 123.45, Mais(Boleto(), Tributo())));
    confere(kSantander, 9603, QStringLiteral("santander_contas"));
}

// Taxes without bar code: DARF, GPS, DARF Simples, GARE, IPVA, licensing and DPVAT: N and B.
TEST_F(GeradorItauSantander, SantanderTributos)
{
    inserePagamento(9604, kContaSantander);
    int item = 96040;
    for (const char* forma : {"16", "17", "18", "22", "25", "26", "27"})
        insereTitulo(9604, Titulo(++item, forma, 600.00, Tributo()));
    confere(kSantander, 9604, QStringLiteral("santander_tributos"));
}

// A title's reference is written "D" and its number, a transfer's "T" and its number. The bank's
// answer to such a file is read back by the Santander reader: the title as an item, the transfer
// as a transfer; and an answer that carries the title's plain number is read as the item too.
TEST_F(GeradorItauSantander, SantanderAnswersAreReadWhateverFormTheTitlesReferenceTakes)
{
    exec(QStringLiteral("DELETE FROM KELTO_FIN__LOG_REMESSA_PAGFOR"));
    const auto leitor = [](const QString& nome) -> TProcessarRetorno {
        return nome == u"ex_processar_retorno_santander" ? &ProcessarRetornoSantander : nullptr;
    };
    const QString retornoItem =
        QStringLiteral("select RETORNO from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO where SEQUENCIAL_ITEM_PAGAMENTO = %1");

    inserePagamento(9605, kContaSantander);
    insereTitulo(9605, Titulo(96051, "01", 150.00, Conta("33", "215", "13004321", "9")));
    insereTransferencia(9605, 61, 12, QStringLiteral("01"), 300.00, QStringLiteral("20"));
    const QByteArray comPrefixo = gera(kSantander, 9605);
    const QStringList linhas = Linhas(comPrefixo);
    ASSERT_EQ(linhas.size(), 8);
    EXPECT_EQ(linhas[2].mid(73, 20), QStringLiteral("D96051").leftJustified(20));
    EXPECT_EQ(linhas[4].mid(73, 20), QStringLiteral("T61").leftJustified(20));
    EXPECT_EQ(host::DemoRetorno(*db_, 33, arquivo(kSantander), leitor),
              dirRemessa(kContaSantander)
                  + QStringLiteral("PG050300.RET: 2 linhas lidas, 2 confirmadas, 0 agendadas, 0 rejeitadas"));
    EXPECT_EQ(valor(retornoItem.arg(96051)).toString(), QStringLiteral("O"));
    EXPECT_EQ(
        valor(QStringLiteral("select RETORNO from KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA where ID_ITEM_PAGAMENTO_TRANSF = 61"))
            .toString(),
        QStringLiteral("O"));

    // The same title's answer under its plain number.
    exec(QStringLiteral("UPDATE KELTO_FIN__PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = NULL WHERE SEQUENCIAL_PAGAMENTO = 9605"));
    for (const QString& f : arquivos(kContaSantander)) QFile::remove(dirRemessa(kContaSantander) + f);
    inserePagamento(9606, kContaSantander);
    insereTitulo(9606, Titulo(96061, "01", 120.00, Conta("33", "215", "13004321", "9")));
    QByteArray semPrefixo = gera(kSantander, 9606);
    ASSERT_TRUE(semPrefixo.contains("D96061              "));
    semPrefixo.replace("D96061              ", "96061               ");
    QFile f(arquivo(kSantander));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(semPrefixo);
    f.close();
    EXPECT_EQ(host::DemoRetorno(*db_, 33, arquivo(kSantander), leitor),
              dirRemessa(kContaSantander)
                  + QStringLiteral("PG050300.RET: 1 linhas lidas, 1 confirmadas, 0 agendadas, 0 rejeitadas"));
    EXPECT_EQ(valor(retornoItem.arg(96061)).toString(), QStringLiteral("O"));
}

// ---- edge cases: what is logged, whether a file is left, whether the payment is sent ----

// SemLote: no item in a batch; SemItens: no item at all. Either is told, then the send is cancelled.
enum class Resultado { Arquivo, Recusado, SemLote, SemItens };

struct Caso {
    const char* nome;
    const Banco* banco;
    void (*monta)(GeradorItauSantander& t, int pagamento);
    Resultado resultado;
    QStringList log;
};

class CasosItauSantander : public GeradorItauSantander {
public:
    void titulo(int pagamento, const TituloFixo& t) { insereTitulo(pagamento, t); }
    void transferencia(int pagamento, const QString& forma, const QString& finalidade)
    {
        insereTransferencia(pagamento, pagamento, 12, forma, 10.00, finalidade);
    }
};

const QString kSemSegmento = QStringLiteral("Modalidade de pagamento %1 não é gerada no arquivo CNAB 240!");
const QString kReceita =
    QStringLiteral("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!");

TEST_F(CasosItauSantander, EdgeCasesLogRefuseOrSend)
{
    const Caso casos[] = {
        // a launch form the bank has no records for is refused, not counted as a phantom record
        {"Itau form 11",
         &kItau,
         [](GeradorItauSantander& t, int p) {
             static_cast<CasosItauSantander&>(t).titulo(p, Titulo(p * 10 + 1, "11", 50.00, Boleto()));
         },
         Resultado::Recusado,
         {kSemSegmento.arg(QStringLiteral("11"))}},
        {"Santander form 41",
         &kSantander,
         [](GeradorItauSantander& t, int p) {
             static_cast<CasosItauSantander&>(t).titulo(p, Titulo(p * 10 + 1, "41", 50.00, Conta("237", "1", "2", "3")));
         },
         Resultado::Recusado,
         {kSemSegmento.arg(QStringLiteral("41"))}},
        {"Santander transfer of form 43",
         &kSantander,
         [](GeradorItauSantander& t, int p) {
             static_cast<CasosItauSantander&>(t).transferencia(p, QStringLiteral("43"), QStringLiteral("20"));
         },
         Resultado::Recusado,
         {kSemSegmento.arg(QStringLiteral("43"))}},
        // a zero gross revenue would divide by zero in the DARF Simples percentage
        {"Itau DARF Simples without revenue",
         &kItau,
         [](GeradorItauSantander& t, int p) {
             static_cast<CasosItauSantander&>(t).titulo(
                 p, Titulo(p * 10 + 1, "18", 50.00, Mais(Tributo(), M{{"VALOR_RECEITA_BRUTA_ACUMULADA", "0"}})));
         },
         Resultado::Recusado,
         {kReceita}},
        {"Santander DARF Simples without revenue",
         &kSantander,
         [](GeradorItauSantander& t, int p) {
             static_cast<CasosItauSantander&>(t).titulo(
                 p, Titulo(p * 10 + 1, "18", 50.00, Mais(Tributo(), M{{"VALOR_RECEITA_BRUTA_ACUMULADA", "NULL"}})));
         },
         Resultado::Recusado,
         {kReceita}},
        // the bank's own checks
        {"Itau title without service type",
         &kItau,
         [](GeradorItauSantander& t, int p) {
             static_cast<CasosItauSantander&>(t).titulo(
                 p, Titulo(p * 10 + 1, "01", 50.00, Mais(Conta("341", "1", "2", "3"), M{{"FINALIDADE_DOC", "NULL"}})));
         },
         Resultado::Recusado,
         {QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!")}},
        {"Itau bill without typeable line",
         &kItau,
         [](GeradorItauSantander& t, int p) {
             static_cast<CasosItauSantander&>(t).titulo(p,
                                                        Titulo(p * 10 + 1, "13", 50.00, M{{"LINHA_DIGITAVEL_BOLETO", "NULL"}}));
         },
         Resultado::Recusado,
         {QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!")}},
        // no written detail: the clerk is told why, no file, nothing recorded
        {"Itau payment without items", &kItau, [](GeradorItauSantander&, int) {}, Resultado::SemItens, {}},
        {"Santander payment without items", &kSantander, [](GeradorItauSantander&, int) {}, Resultado::SemItens, {}},
        {"Itau transfer without service type: no batch",
         &kItau,
         [](GeradorItauSantander& t, int p) {
             static_cast<CasosItauSantander&>(t).transferencia(p, QStringLiteral("43"), QString());
         },
         Resultado::SemLote,
         {}},
        {"Santander transfer without service type: no batch",
         &kSantander,
         [](GeradorItauSantander& t, int p) {
             static_cast<CasosItauSantander&>(t).transferencia(p, QStringLiteral("01"), QString());
         },
         Resultado::SemLote,
         {}},
        {"Santander credit",
         &kSantander,
         [](GeradorItauSantander& t, int p) {
             static_cast<CasosItauSantander&>(t).titulo(p, Titulo(p * 10 + 1, "01", 50.00, Conta("33", "1", "2", "3")));
         },
         Resultado::Arquivo,
         {}},
    };
    int pagamento = 9700;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++pagamento;
        exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'P' WHERE SITUACAO = 'A'"));
        QFile::remove(arquivo(*c.banco));
        roteiro.clear();
        inserePagamento(pagamento, c.banco->conta);
        c.monta(*this, pagamento);
        const qint64 contadorAntes =
            valor(QStringLiteral("select sum(NVL(SEQUENCIAL_PAGA_ELETRONICO,0)) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"))
                .toLongLong();

        digitaSenha();
        if (c.resultado == Resultado::Arquivo)
            roteiro.expectMessage(ui::MsgKind::Information,
                                  QStringLiteral("Arquivo ") + arquivo(*c.banco) + QLatin1String(c.banco->sufixo));
        if (c.resultado == Resultado::Recusado)
            roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
        const bool semRegistro = c.resultado == Resultado::SemLote || c.resultado == Resultado::SemItens;
        if (semRegistro) {
            roteiro.expectMessage(ui::MsgKind::Error,
                                  c.resultado == Resultado::SemItens ? SemItens(pagamento) : SemRegistro(pagamento));
            roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
        }
        envia(pagamento);
        EXPECT_EQ(roteiro.pending(), 0);
        EXPECT_EQ(roteiro.messages().size(), semRegistro ? 2 : 1) << roteiro.lines().join(u'\n').toStdString();

        const bool gerou = c.resultado == Resultado::Arquivo;
        EXPECT_EQ(situacao(pagamento), gerou ? QStringLiteral("E") : QStringLiteral("A"));
        EXPECT_EQ(QFile::exists(arquivo(*c.banco)), gerou);
        EXPECT_EQ(arquivos(c.banco->conta).size(), gerou ? 1 : 0);
        const qint64 linhasParametro =
            valor(QStringLiteral("select count(*) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO")).toLongLong();
        EXPECT_EQ(
            valor(QStringLiteral("select sum(NVL(SEQUENCIAL_PAGA_ELETRONICO,0)) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"))
                .toLongLong(),
            contadorAntes + (gerou ? linhasParametro : 0));
        EXPECT_EQ(log(), c.log);
        if (gerou) {
            QFile f(arquivo(*c.banco));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(VerificaCnab240(f.readAll()), QStringList{});
            f.close();
            QFile::remove(arquivo(*c.banco));
        }
    }
}

}  // namespace
}  // namespace kelto::teste
