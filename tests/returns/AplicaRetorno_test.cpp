// The host's application of the rows of a reading, in one transaction, never twice.
#include "tests/returns/FormRetornoTeste.h"

#include "host/AplicaRetorno.h"
#include "platform/core/Excecoes.h"
#include "returns/U_ProcessarRetornoCNAB240.h"

namespace kelto::teste {
namespace {

QString SegA(const char* ref, const char* ir, qint64 centavos)
{
    return Registro({{1, "041"},
                     {4, "0001"},
                     {8, "3"},
                     {14, "A"},
                     {21, "237"},
                     {24, "01234"},
                     {29, "5"},
                     {30, "000012345678"},
                     {42, "9"},
                     {44, "FORNECEDOR"},
                     {74, ref},
                     {94, "10032024"},
                     {155, "15032024"},
                     {163, QString::number(centavos).rightJustified(15, u'0')},
                     {231, ir}});
}

class AplicaRetornoTeste : public BaseRetorno {
protected:
    void SetUp() override
    {
        for (qint64 t : {501, 502, 503})
            exec(QStringLiteral("INSERT INTO KELTO_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                                " CODIGO_ESPECIE, NUMERO_TITULO, VALOR) VALUES (%1, 1, 'DUP', 'NF%1', 10)")
                     .arg(t));
        item(1, 501, 901);
        item(2, 502, 902);
        item(3, 503, 903);
        transferencia(7);
        arquivo({Registro({{1, "041"}, {8, "0"}, {143, "2"}}), Registro({{1, "041"}, {8, "1"}, {12, "01"}}),
                 SegA("D1", "00", 150000), SegA("D2", "BD", 2550), SegA("D3", "AEBE", 990), SegA("T7", "00", 4200),
                 Registro({{1, "041"}, {8, "5"}}), Registro({{1, "041"}, {8, "9"}})});
    }
    void le() { ProcessarRetornoCNAB240(F_Processar_Retorno); }
    QString retornos()
    {
        return juntas("SELECT SEQUENCIAL_ITEM_PAGAMENTO || ':' || COALESCE(RETORNO, '-') FROM"
                      " (SELECT * FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO ORDER BY 1)");
    }
};

TEST_F(AplicaRetornoTeste, PaidConfirmsScheduledAndRejectedStayOpen)
{
    le();
    const host::ResumoAplicacao r = host::AplicaRetorno(*banco, form->q_retorno);
    EXPECT_EQ(r.confirmados, 2);
    EXPECT_EQ(r.agendados, 1);
    EXPECT_EQ(r.rejeitados, 1);
    EXPECT_EQ(retornos(), u"1:O 2:- 3:-");
    EXPECT_EQ(coluna("SELECT RETORNO FROM KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA WHERE ID_ITEM_PAGAMENTO_TRANSF = 7"), u"O");
    EXPECT_EQ(juntas("SELECT SEQUENCIAL_TITULO_PAGAR FROM KELTO_FIN__TITULO_PAGAR"
                     " WHERE DATA_BAIXA = 45366"),
              u"501");  // 15/03/2024, the bank's date
    EXPECT_EQ(juntas("SELECT TIPO || ITEM || SITUACAO || ':' || VALOR_PAGO || ':' || COALESCE(OCORRENCIAS, '')"
                     " FROM (SELECT * FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO ORDER BY ITEM)"),
              u"D1O:1500:00 D2A:25.5:BD D3R:9.9:AEBE T7O:42:00");
}

TEST_F(AplicaRetornoTeste, TheSameFileTwiceNeverConfirmsTwice)
{
    le();
    host::AplicaRetorno(*banco, form->q_retorno);
    const QString registros = QStringLiteral("SELECT TIPO || ITEM || SITUACAO FROM"
                                             " (SELECT * FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO ORDER BY ITEM)");
    EXPECT_EQ(juntas(registros), u"D1O D2A D3R T7O");
    // Applying the same rows again: nothing is confirmed, scheduled or rejected a second time.
    const host::ResumoAplicacao again = host::AplicaRetorno(*banco, form->q_retorno);
    EXPECT_EQ(again.confirmados, 0);
    EXPECT_EQ(again.agendados, 0);
    EXPECT_EQ(again.rejeitados, 0);
    EXPECT_EQ(again.ignorados, 4);
    EXPECT_EQ(juntas(registros), u"D1O D2A D3R T7O");
    // Reading the file again: confirmed items give no row any more.
    le();
    std::vector<QString> refs;
    for (const auto& l : LinhasDe(form->q_retorno)) refs.push_back(l.NUMERO_PAGAMENTO);
    EXPECT_EQ(refs, (std::vector<QString>{"2", "3"}));
    host::AplicaRetorno(*banco, form->q_retorno);
    EXPECT_EQ(juntas(registros), u"D1O D2A D3R T7O");
}

// A row without status (no effective date) is an answer without an outcome yet: the item stays
// open, counted and recorded as scheduled, so every row read is counted once.
TEST_F(AplicaRetornoTeste, ARowWithoutStatusStaysOpenAsScheduled)
{
    arquivo({Registro({{1, "041"}, {8, "0"}, {143, "2"}}), Registro({{1, "041"}, {8, "1"}, {12, "01"}}),
             SegA("D1", "00", 150000).replace(154, 8, QStringLiteral("00000000")), SegA("D2", "00", 2550),
             Registro({{1, "041"}, {8, "5"}}), Registro({{1, "041"}, {8, "9"}})});
    le();
    ASSERT_EQ(form->q_retorno.RecordCount(), 2);
    const host::ResumoAplicacao r = host::AplicaRetorno(*banco, form->q_retorno);
    EXPECT_EQ(r.confirmados, 1);
    EXPECT_EQ(r.agendados, 1);
    EXPECT_EQ(r.ignorados, 0);
    EXPECT_EQ(retornos(), u"1:- 2:O 3:-");
    EXPECT_EQ(juntas("SELECT TIPO || ITEM || SITUACAO || ':' || COALESCE(DATA_PAGAMENTO, '-')"
                     " FROM (SELECT * FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO ORDER BY ITEM)"),
              u"D1A:- D2O:45366");
}

TEST_F(AplicaRetornoTeste, AFailureRollsEverythingBack)
{
    le();
    exec(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA"
                        " BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));
    EXPECT_THROW(host::AplicaRetorno(*banco, form->q_retorno), EDatabaseError);
    EXPECT_EQ(retornos(), u"1:- 2:- 3:-");
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM KELTO_FIN__TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL"), u"0");
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO"), u"0");
    EXPECT_FALSE(banco->InTransaction());
}

// Only items of payments recorded as sent are applied. A return for a payment still approved (or
// pending), or naming a transfer of one, is set aside: its bills stay open, nothing is recorded,
// and the count says how many; the sent payment's rows are applied as usual.
TEST_F(AplicaRetornoTeste, RowsOfPaymentsNotSentAreSetAsideAndCountedApart)
{
    pagamento(2, 'A');
    pagamento(3, 'P');
    exec(QStringLiteral("INSERT INTO KELTO_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_ESPECIE,"
                        " NUMERO_TITULO, VALOR) VALUES (504, 1, 'DUP', 'NF504', 10), (505, 1, 'DUP', 'NF505', 10)"));
    item(4, 504, 904, nullptr, 2);
    item(5, 505, 905, nullptr, 3);
    exec(QStringLiteral("INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,"
                        " SEQUENCIAL_CONTA_DESTINO, VALOR, MODALIDADE_PAGAMENTO) VALUES (8, 2, 2, 10, '01')"));
    arquivo({Registro({{1, "041"}, {8, "0"}, {143, "2"}}), Registro({{1, "041"}, {8, "1"}, {12, "01"}}), SegA("D1", "00", 150000),
             SegA("D4", "00", 1000), SegA("D5", "AE", 1000), SegA("T8", "00", 1000), Registro({{1, "041"}, {8, "5"}}),
             Registro({{1, "041"}, {8, "9"}})});
    le();
    ASSERT_EQ(form->q_retorno.RecordCount(), 4);
    const host::ResumoAplicacao r = host::AplicaRetorno(*banco, form->q_retorno);
    EXPECT_EQ(r.confirmados, 1);
    EXPECT_EQ(r.rejeitados, 0);
    EXPECT_EQ(retornos(), u"1:O 2:- 3:- 4:- 5:-");
    EXPECT_EQ(juntas("SELECT SEQUENCIAL_TITULO_PAGAR FROM KELTO_FIN__TITULO_PAGAR"
                     " WHERE DATA_BAIXA IS NOT NULL"),
              u"501");
    EXPECT_EQ(coluna("SELECT RETORNO FROM KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA WHERE ID_ITEM_PAGAMENTO_TRANSF = 8"), u"");
    EXPECT_EQ(juntas("SELECT TIPO || ITEM || SITUACAO FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO"), u"D1O");
}

// A row that names no existing item (here an item number the database does not hold) is not
// found: never recorded, whatever its outcome.
TEST_F(AplicaRetornoTeste, ARowOfAnItemThatDoesNotExistIsNeverRecorded)
{
    le();
    exec(QStringLiteral("DELETE FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = 3"));
    const host::ResumoAplicacao r = host::AplicaRetorno(*banco, form->q_retorno);
    EXPECT_EQ(r.rejeitados, 0);
    EXPECT_EQ(r.ignorados, 1);
    EXPECT_EQ(juntas("SELECT TIPO || ITEM || SITUACAO FROM"
                     " (SELECT * FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO ORDER BY ITEM)"),
              u"D1O D2A T7O");
}

}  // namespace
}  // namespace kelto::teste
