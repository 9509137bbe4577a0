/*
 * Lists the account's cheque movements that are not yet in the print list and puts the clerk's
 * choice into WORK_CHEQUE. SqlAdicionaCheque builds the statements. The dialog loads one of its
 * two queries with them and shows it in the grid. On OK it reads the chosen row's key, inserts or
 * reactivates that WORK_CHEQUE row, then reopens its own queries and the owner form's table. The
 * account is read from the owner's seq_conta each time Executa runs, so the owner must have
 * resolved an account first.
 */
#include "printing/U_Impressao_Cheque_Adiciona_Tovrena.h"

#include "platform/core/DataHora.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "shared/U_Datamodule_Library.h"
#include "printing/U_Impressao_Cheque_Tovrena.h"

#include <QHBoxLayout>

namespace kelto {

namespace SqlAdicionaCheque {

namespace {
// Both list queries share this frame. condicao is spliced in as its own line after the species
// test, so it must start with AND. A movement already in WORK_CHEQUE with imprime 1 is left out,
// which is why a cheque just added vanishes when its query is reopened.
QStringList Cheques(const QString& condicao)
{
    return {QStringLiteral("SELECT Documento, Nominal, Valor, Sequencial_Movimento_Bancario"),
            QStringLiteral("  FROM KELTO_FIN.Movimento_Bancario M"),
            QStringLiteral(" WHERE Codigo_Especie_Movimento = 'CHE'"),
            condicao,
            QStringLiteral("   AND Sequencial_Conta_Corrente = :conta"),
            QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM work_cheque W"),
            QStringLiteral("                    WHERE W.imprime = 1"),
            QStringLiteral("                      AND W.sequencial_movimento_bancario = M.Sequencial_Movimento_Bancario)"),
            QStringLiteral(" ORDER BY Documento")};
}
}  // namespace

// Documento '-' marks a cheque that has no number yet.
QStringList NaoImpresso() { return Cheques(QStringLiteral("   AND Documento = '-'")); }
// Numbered cheques whose date, without its time, falls in the period: a period ending on the 5th
// still takes a cheque dated the 5th at 15:00.
QStringList Impresso() { return Cheques(QStringLiteral("   AND Documento <> '-' AND TRUNC(data) BETWEEN :inicial AND :final")); }
// No row means the movement was never in the list; a row whose imprime is not 1 is set back by
// Reativa rather than inserted again.
QStringList LeImprime()
{
    return {QStringLiteral("SELECT imprime FROM Work_Cheque"),
            QStringLiteral("WHERE (sequencial_movimento_bancario = :sequencial)")};
}
QStringList Reativa()
{
    return {QStringLiteral("UPDATE Work_Cheque"), QStringLiteral("SET imprime = 1"),
            QStringLiteral("WHERE sequencial_movimento_bancario = :sequencial")};
}
// Copies the movement's number, payee, amount and date with imprime 1, and its imprime_recibo into
// RECIBO.
QStringList Insere()
{
    return {QStringLiteral("INSERT INTO work_cheque (SEQUENCIAL_MOVIMENTO_BANCARIO,SEQUENCIAL_CONTA_CORRENTE,DOCUMENTO,"
                           "NOMINAL,VALOR,IMPRIME,RECIBO,DATA)"),
            QStringLiteral("SELECT sequencial_movimento_bancario,sequencial_conta_corrente,documento,nominal,valor,1, "
                           "imprime_recibo,data"),
            QStringLiteral("FROM kelto_fin.movimento_bancario"),
            QStringLiteral("WHERE (sequencial_movimento_bancario = :sequencial)")};
}

}  // namespace SqlAdicionaCheque

namespace {
// Each call gives the caller its own query on the Data_Base connection, freed when the pointer
// goes.
std::unique_ptr<Query> NovaQuery(const QStringList& sql)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL = sql;
    return q;
}
}  // namespace

TF_Impressao_Cheque_Adiciona_Tovrena::TF_Impressao_Cheque_Adiciona_Tovrena(TF_Impressao_Cheque_Tovrena* cheque)
    : TF_Single_Form(cheque), cheque_(cheque)
{
    setObjectName(QStringLiteral("F_Impressao_Cheque_Adiciona_Tovrena"));
    setCaption(Traduz("Adicionar Cheques"));
    resize(560, 380);
    B_Sair->setCaption(Traduz("&OK"));
    b_cancela = toolBar().AddButton(QStringLiteral("b_cancela"), Traduz("&Cancela"));

    auto* painel = new QWidget(Client());
    auto* pl = new QHBoxLayout(painel);
    TavrikRadioGroup1 = new ui::OptionGroup(painel);
    TavrikRadioGroup1->setObjectName(QStringLiteral("TavrikRadioGroup1"));
    TavrikRadioGroup1->setColumns(2);
    TavrikRadioGroup1->setItems({Traduz("Não Impressos"), Traduz("Impressos")});
    TavrikDateTimeEdit1 = new ui::DateEdit(painel);
    TavrikDateTimeEdit1->setObjectName(QStringLiteral("TavrikDateTimeEdit1"));
    TavrikDateTimeEdit2 = new ui::DateEdit(painel);
    TavrikDateTimeEdit2->setObjectName(QStringLiteral("TavrikDateTimeEdit2"));
    b_executa = new ui::SpeedButton(Traduz("Executa"), painel);
    b_executa->setObjectName(QStringLiteral("b_executa"));
    b_executa->setHint(Traduz("Executa a consulta"));
    pl->addWidget(TavrikRadioGroup1, 1);
    pl->addWidget(TavrikDateTimeEdit1);
    pl->addWidget(TavrikDateTimeEdit2);
    pl->addWidget(b_executa);
    ClientLayout()->addWidget(painel);

    DBGrid1 = new ui::DBGrid(Client());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    ClientLayout()->addWidget(DBGrid1, 1);

    // Both lists show VALOR grouped with two decimals, set after each open because the field
    // exists only then.
    for (Query* q : {&Q_Nao_Impresso, &Q_Impresso}) {
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->AfterOpen = [](DataSet& ds) {
            if (Field* f = ds.FindField(QStringLiteral("VALOR"))) f->setDisplayFormat(QStringLiteral("###,###,##0.00"));
        };
    }
    Q_Nao_Impresso.SQL = SqlAdicionaCheque::NaoImpresso();
    Q_Impresso.SQL = SqlAdicionaCheque::Impresso();

    TavrikRadioGroup1->OnClick = [this] { TavrikRadioGroup1Click(); };
    b_executa->OnClick = [this] { b_executaClick(); };
    b_cancela->OnClick = [this] { b_cancelaClick(); };
    DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };
    FormCreate();
}

// The dialog starts on the unnumbered list, where a period means nothing, so the dates are locked.
void TF_Impressao_Cheque_Adiciona_Tovrena::FormCreate()
{
    TavrikRadioGroup1->setItemIndex(0);
    TavrikDateTimeEdit1->setEnabled(false);
    TavrikDateTimeEdit2->setEnabled(false);
}

void TF_Impressao_Cheque_Adiciona_Tovrena::TavrikRadioGroup1Click()
{
    // Going back to the unnumbered list also empties the dates, so a later switch to Impressos
    // needs a fresh period.
    const bool impressos = TavrikRadioGroup1->ItemIndex() == 1;
    if (!impressos) {
        TavrikDateTimeEdit1->Clear();
        TavrikDateTimeEdit2->Clear();
    }
    TavrikDateTimeEdit1->setEnabled(impressos);
    TavrikDateTimeEdit2->setEnabled(impressos);
}

void TF_Impressao_Cheque_Adiciona_Tovrena::b_executaClick()
{
    DBGrid1->setFocus();
    // Any index other than 1 is taken as Não Impressos, which needs only the account.
    if (TavrikRadioGroup1->ItemIndex() != 1) {
        Q_Nao_Impresso.Close();
        Q_Nao_Impresso.ParamByName(QStringLiteral("conta")).setAsInteger(cheque_->seq_conta);
        Q_Nao_Impresso.Open();
        DBGrid1->setDataSet(&Q_Nao_Impresso);
        return;
    }
    // Both ends are required before their order is checked: 10/03 to 05/03 is refused, while 05/03
    // to 05/03 lists a single day.
    if (TavrikDateTimeEdit1->Date().isNull() || TavrikDateTimeEdit2->Date().isNull()) {
        ui::MessageDlg(Traduz("Período inicial e/ou final não pode ficar em branco !"), ui::MsgKind::Error, ui::mbOKOnly);
        TavrikDateTimeEdit1->setFocus();
        return;
    }
    if (TavrikDateTimeEdit2->Date() < TavrikDateTimeEdit1->Date()) {
        ui::MessageDlg(Traduz("Período inicial não pode ser maior que o final !"), ui::MsgKind::Error, ui::mbOKOnly);
        TavrikDateTimeEdit1->setFocus();
        return;
    }
    Q_Impresso.Close();
    Q_Impresso.ParamByName(QStringLiteral("inicial")).setAsDate(TavrikDateTimeEdit1->Date());
    Q_Impresso.ParamByName(QStringLiteral("final")).setAsDate(TavrikDateTimeEdit2->Date());
    Q_Impresso.ParamByName(QStringLiteral("conta")).setAsInteger(cheque_->seq_conta);
    Q_Impresso.Open();
    DBGrid1->setDataSet(&Q_Impresso);
}

// Adds only the grid's current row; with no query run yet or an empty list nothing happens.
// LeImprime picks the statement: no row means Insere, imprime 1 is refused as a duplicate, any
// other value is set back to 1 by Reativa.
void TF_Impressao_Cheque_Adiciona_Tovrena::B_SairClick()
{
    DataSet* ds = DBGrid1->dataSet();
    if (!ds || ds->IsEmpty()) return;
    const qint64 k = ds->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsLargeInt();
    auto le = NovaQuery(SqlAdicionaCheque::LeImprime());
    le->ParamByName(QStringLiteral("sequencial")).setAsInteger(k);
    le->Open();
    if (!le->IsEmpty() && le->FieldByName(QStringLiteral("imprime")).AsInteger() == 1) {
        ui::MessageDlg(Traduz("Este registro já existe !"), ui::MsgKind::Error, ui::mbOKOnly);
        DBGrid1->setFocus();
        return;
    }
    auto grava = NovaQuery(le->IsEmpty() ? SqlAdicionaCheque::Insere() : SqlAdicionaCheque::Reativa());
    grava->ParamByName(QStringLiteral("sequencial")).setAsInteger(k);
    grava->ExecSQL();
    // The owner's list and these queries are reread, so the grid drops the cheque just added and
    // the next OK cannot pick it again.
    reabre();
}

// Only sets already open are reread; a query never executed stays closed.
void TF_Impressao_Cheque_Adiciona_Tovrena::reabre()
{
    if (cheque_->TB_Work_Cheque.Active()) cheque_->TB_Work_Cheque.Refresh();
    for (Query* q : {&Q_Nao_Impresso, &Q_Impresso})
        if (q->Active()) {
            q->Close();
            q->Open();
        }
}

void TF_Impressao_Cheque_Adiciona_Tovrena::Sair1Click() { b_cancelaClick(); }

void TF_Impressao_Cheque_Adiciona_Tovrena::b_cancelaClick() { Close(); }

// A double click acts as OK only while OK is enabled.
void TF_Impressao_Cheque_Adiciona_Tovrena::DBGrid1DblClick()
{
    if (B_Sair->isEnabled()) B_SairClick();
}

}  // namespace kelto
