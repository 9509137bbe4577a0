/*
 * Runs the cheque printing form. The clerk picks bank, agency and account, and each lookup fills a
 * name and a key (seq_agencia, seq_conta). The cheques are listed from a WORK_CHEQUE scratch table
 * that the form drops, recreates and fills when it opens. Adiciona, Modifica and Exclui change
 * that list, and Executa reopens it filtered on imprime 1 and the account. Printing numbers the
 * listed cheques from the range's first number and takes them out of the list, then offers backs,
 * copies and the issued list; any of these may fail without undoing the numbering. The agency must
 * be resolved before the account, and the account before the list or total.
 */
#include "printing/U_Impressao_Cheque_Tovrena.h"
#include "printing/U_Impressao_Cheque_Tovrena_Interno.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventGuard.h"
#include "printing/U_Impressao_Cheque_Adiciona_Tovrena.h"
#include "printing/U_Impressao_Cheque_Modifica_Tovrena.h"
#include "shared/C_PesquisaGlobal.h"
#include "shared/U_Datamodule_Library.h"
#include "shared/U_RotinasSistema.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <climits>
#include <functional>

namespace kelto {

// The destructor clears this only while it still points at this form, so a newer form's pointer
// survives an older one closing.
TF_Impressao_Cheque_Tovrena* F_Impressao_Cheque_Tovrena = nullptr;

namespace {
// The form whose WORK_CHEQUE is the connection's current one. A second form on the same
// connection replaces the table; the first one closing must not drop the second one's list.
TF_Impressao_Cheque_Tovrena* donoWorkCheque = nullptr;
}  // namespace

namespace formulario_cheque {

// A fresh query on the Data_Base connection for one statement; the unique_ptr frees it when the
// caller's expression or scope ends, as in NovaQuery(...)->ExecSQL().
std::unique_ptr<Query> NovaQuery(const QStringList& sql)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL = sql;
    return q;
}

}  // namespace formulario_cheque

using formulario_cheque::NovaQuery;

namespace {

// Spin edits here never go below zero, and zero is what the exit handlers read as no value.
ui::SpinEdit* NovoSpin(QWidget* pai, const QString& nome, int maximo)
{
    auto* s = new ui::SpinEdit(pai);
    s->setObjectName(nome);
    s->setRange(0, maximo);
    return s;
}

QLineEdit* NovoEdit(QWidget* pai, const QString& nome, bool soLeitura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(soLeitura);
    if (soLeitura) {
        // A name shown for a code: Enter and Tab go past it, and the longest name (40
        // characters) is read whole.
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("BANCO DO ESTADO DO RIO GRANDE DO SUL S.A."))
                           + 2 * e->fontMetrics().averageCharWidth() + 8);
    }
    return e;
}

ui::SpeedButton* NovoBotao(QWidget* pai, const QString& nome, const QString& caption, const QString& dica)
{
    auto* b = new ui::SpeedButton(caption, pai);
    b->setObjectName(nome);
    b->setHint(dica);
    return b;
}

}  // namespace

TF_Impressao_Cheque_Tovrena::TF_Impressao_Cheque_Tovrena(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Impressao_Cheque_Tovrena"));
    setCaption(Traduz("Impressão dos Cheques"));
    resize(1000, 520);

    auto* campos = new QWidget(Client());
    auto* g = new QGridLayout(campos);
    const QString dicaPesquisa = Traduz("Pesquisa Número das Contas");
    // Bank codes run from 0 to 9999; 0 means no bank and skips the lookup.
    TavrikSpinEdit1 = NovoSpin(campos, QStringLiteral("TavrikSpinEdit1"), 9999);
    Edit2 = NovoEdit(campos, QStringLiteral("Edit2"), true);
    b_conta = NovoBotao(campos, QStringLiteral("b_conta"), QStringLiteral("..."), dicaPesquisa);
    Edit1 = NovoEdit(campos, QStringLiteral("Edit1"), false);
    Edit3 = NovoEdit(campos, QStringLiteral("Edit3"), true);
    SpeedButton3 = NovoBotao(campos, QStringLiteral("SpeedButton3"), QStringLiteral("..."), dicaPesquisa);
    TavrikSpinEdit2 = NovoSpin(campos, QStringLiteral("TavrikSpinEdit2"), INT_MAX);
    Edit4 = NovoEdit(campos, QStringLiteral("Edit4"), true);
    SpeedButton4 = NovoBotao(campos, QStringLiteral("SpeedButton4"), QStringLiteral("..."), dicaPesquisa);
    b_executa = NovoBotao(campos, QStringLiteral("b_executa"), Traduz("E&xecuta"), Traduz("Executa a consulta"));
    int linha = 0;
    for (auto [rotulo, codigo, botao, nome] :
         {std::tuple<const char*, QWidget*, QWidget*, QWidget*>{"Banco", TavrikSpinEdit1, b_conta, Edit2},
          {"Agência", Edit1, SpeedButton3, Edit3},
          {"Conta", TavrikSpinEdit2, SpeedButton4, Edit4}}) {
        g->addWidget(new QLabel(Traduz(rotulo), campos), linha, 0);
        g->addWidget(codigo, linha, 1);
        g->addWidget(botao, linha, 2);
        g->addWidget(nome, linha, 3);
        ++linha;
    }
    // Executa sits on the account row, just after the account's search button.
    g->addWidget(b_executa, 2, 4);
    GroupBox1 = new QGroupBox(Traduz("Numeração de Cheques"), campos);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* gl = new QHBoxLayout(GroupBox1);
    TavrikSpinEdit3 = NovoSpin(GroupBox1, QStringLiteral("TavrikSpinEdit3"), INT_MAX);
    TavrikSpinEdit4 = NovoSpin(GroupBox1, QStringLiteral("TavrikSpinEdit4"), INT_MAX);
    // 999999 is the default last number; TavrikSpinEdit1Exit resets the range to 0 and 999999 as
    // well.
    TavrikSpinEdit4->setValue(999999);
    gl->addWidget(new QLabel(Traduz("Inicial"), GroupBox1));
    gl->addWidget(TavrikSpinEdit3);
    gl->addWidget(new QLabel(Traduz("Final"), GroupBox1));
    gl->addWidget(TavrikSpinEdit4);
    // The numbering box spans all three rows in the last column.
    g->addWidget(GroupBox1, 0, 5, 3, 1);
    ClientLayout()->addWidget(campos);
    // By keyboard alone: each search's "..." after its field, then the range, then Executa.
    for (ui::SpeedButton* b : {b_conta, SpeedButton3, SpeedButton4, b_executa}) b->setTakesFocus(true);

    auto* edicao = new QWidget(Client());
    auto* el = new QHBoxLayout(edicao);
    b_adiciona = NovoBotao(edicao, QStringLiteral("b_adiciona"), Traduz("&Adiciona"), Traduz("Adiciona registros"));
    b_modifica = NovoBotao(edicao, QStringLiteral("b_modifica"), Traduz("&Modifica"), Traduz("Modifica o registro corrente"));
    b_exclui = NovoBotao(edicao, QStringLiteral("b_exclui"), Traduz("&Exclui"), Traduz("Exclui o registro corrente"));
    el->addWidget(b_adiciona);
    el->addWidget(b_modifica);
    el->addWidget(b_exclui);
    el->addStretch(1);
    ClientLayout()->addWidget(edicao);

    DBGrid1 = new ui::DBGrid(Client());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    DBGrid1->setMultiSelect(true);
    ClientLayout()->addWidget(DBGrid1, 1);

    auto* total = new QWidget(Client());
    auto* tl = new QHBoxLayout(total);
    tl->addStretch(1);
    tl->addWidget(new QLabel(Traduz("Valor Total"), total));
    DBEdit1 = new ui::DBEdit(total);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setEnabled(false);
    tl->addWidget(DBEdit1);
    ClientLayout()->addWidget(total);

    toolBar().AddDivider();
    B_Print = toolBar().AddButton(QStringLiteral("B_Print"), Traduz("&Cheque"), Traduz("Imprime cheques"));
    b_verso = toolBar().AddButton(QStringLiteral("b_verso"), Traduz("&Verso"));
    SpeedButton1 = toolBar().AddButton(QStringLiteral("SpeedButton1"), Traduz("Cóp&ia "), Traduz("Imprime cópia de cheque"));
    b_relacao = toolBar().AddButton(QStringLiteral("b_relacao"), Traduz("&Relação"));
    SpeedButton2 = toolBar().AddButton(QStringLiteral("SpeedButton2"), Traduz("Reci&bo"), Traduz("Imprime recibo"));
    B_selecionar = toolBar().AddButton(QStringLiteral("B_selecionar"), Traduz("Selecio&nar Todos"));
    // The tool bar's buttons are as wide as their texts need, in the clerk's language.
    for (ui::SpeedButton* b : {B_Print, b_verso, SpeedButton1, b_relacao, SpeedButton2, B_selecionar}) {
        // The '&' only marks the shortcut letter, so '&Cheque' is measured as 'Cheque'. A button
        // already wider than its text keeps its width.
        const QString texto = QString(b->text()).remove(u'&');
        const int largura = b->fontMetrics().horizontalAdvance(texto) + 2 * b->fontMetrics().averageCharWidth() + 8;
        if (largura > b->width()) b->setFixedWidth(largura);
    }

    // Every table and query of the form works on the one Data_Base connection, the same one the
    // scratch table is created on.
    for (DataSet* d : std::initializer_list<DataSet*>{&TB_Work_Cheque, &TB_Banco, &Q_Total, &Q_Cheque, &Q_Update_Movimento,
                                                      &Q_Parametros, &Q_Impressao_Verso})
        d->setDatabaseName(QStringLiteral("Data_Base"));
    TB_Banco.setTableName(QStringLiteral("KELTO_FIN.BANCO"));
    TB_Banco.setIndexFieldNames(QStringLiteral("CODIGO_BANCO"));
    TB_Work_Cheque.setTableName(QStringLiteral("WORK_CHEQUE"));
    // Indexed on DOCUMENTO, so once the cheques are numbered the list reads in cheque number
    // order.
    TB_Work_Cheque.setIndexFieldNames(QStringLiteral("DOCUMENTO"));
    // Labels and the amount format are set on each open, since the fields exist only while the
    // table is open.
    TB_Work_Cheque.AfterOpen = [](DataSet& ds) {
        if (Field* f = ds.FindField(QStringLiteral("DOCUMENTO"))) f->setDisplayLabel(Traduz("Nº"));
        if (Field* f = ds.FindField(QStringLiteral("NOMINAL"))) f->setDisplayLabel(Traduz("Nominal"));
        if (Field* f = ds.FindField(QStringLiteral("VALOR"))) {
            f->setDisplayLabel(Traduz("Valor"));
            f->setDisplayFormat(QStringLiteral("###,###,##0.00"));
        }
    };
    // A sum has no type of its own in the engine: the total is an amount, shown as the grid
    // shows its amounts, with the currency, as it is a sum the clerk reads.
    Q_Total.DeclareField(QStringLiteral("VALOR"), FieldType::Float).displayFormat = QStringLiteral("\"R$ \"#,##0.00");
    Q_Total.SQL = SqlImpressaoCheque::Total();
    Q_Cheque.SQL = SqlImpressaoCheque::Cheque();
    Q_Update_Movimento.SQL = SqlImpressaoCheque::UpdateMovimento();
    Q_Parametros.SQL = SqlImpressaoCheque::Parametros();
    Q_Impressao_Verso.SQL = SqlImpressaoCheque::ImpressaoVerso();
    RDprint1.Titulo = QStringLiteral("Cheques");

    DBGrid1->setDataSet(&TB_Work_Cheque);
    DBGrid1->setColumns({{QStringLiteral("DOCUMENTO"), Traduz("Documento")},
                         {QStringLiteral("NOMINAL"), Traduz("Nominal")},
                         {QStringLiteral("VALOR"), Traduz("Valor")}});
    DBEdit1->setDataSet(&Q_Total);
    {
        const QList<QWidget*> ordem{TavrikSpinEdit1, b_conta,         Edit1,           SpeedButton3, TavrikSpinEdit2,
                                    SpeedButton4,    TavrikSpinEdit3, TavrikSpinEdit4, b_executa,    DBGrid1};
        // Chains each widget to the next: 10 widgets, 9 links, from the bank code to the grid. The
        // read-only name fields are not in the chain.
        for (qsizetype i = 1; i < ordem.size(); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    }
    DBEdit1->setDataField(QStringLiteral("VALOR"));

    TavrikSpinEdit1->OnExit = [this] { TavrikSpinEdit1Exit(); };
    TavrikSpinEdit2->OnExit = [this] { TavrikSpinEdit2Exit(); };
    // Edit1 is a plain QLineEdit, so its exit comes from editingFinished and runs inside
    // ui::guard.
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { ui::guard(this, [this] { Edit1Exit(); }); });
    b_conta->OnClick = [this] { b_contaClick(); };
    SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
    SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
    b_executa->OnClick = [this] { b_executaClick(); };
    b_adiciona->OnClick = [this] { b_adicionaClick(); };
    b_modifica->OnClick = [this] { b_modificaClick(); };
    b_exclui->OnClick = [this] { b_excluiClick(); };
    DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };
    B_selecionar->OnClick = [this] { B_selecionarClick(); };
    B_Print->OnClick = [this] { B_PrintClick(); };
    b_verso->OnClick = [this] { b_versoClick(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    b_relacao->OnClick = [this] { b_relacaoClick(); };
    // Closing frees the form, and with it the scratch table.
    OnClose = [](ui::CloseAction& action) { action = ui::caFree; };

    FormCreate();
}

// FormDestroy runs inside ui::guard before the global pointer is cleared.
TF_Impressao_Cheque_Tovrena::~TF_Impressao_Cheque_Tovrena()
{
    ui::guard(this, [this] { FormDestroy(); });
    if (F_Impressao_Cheque_Tovrena == this) F_Impressao_Cheque_Tovrena = nullptr;
}

// These buttons need a list to act on. Adiciona and Executa are not here, so they stay usable when
// the list is empty.
QList<ui::SpeedButton*> TF_Impressao_Cheque_Tovrena::botoesAcao() const
{
    return {B_Print, SpeedButton1, b_modifica, b_exclui, SpeedButton2, b_verso, b_relacao, B_selecionar};
}

// Order matters. The drop clears a table left by an earlier form on the connection; when there is
// none it fails with a database error, which is ignored. The create must then succeed, and only
// then does this form become the owner whose FormDestroy drops it. The edit dialog is built last
// because its edits bind to TB_Work_Cheque.
void TF_Impressao_Cheque_Tovrena::FormCreate()
{
    for (ui::SpeedButton* b : botoesAcao()) b->setEnabled(false);
    TB_Banco.Open();
    try {
        NovaQuery(SqlImpressaoCheque::DropWorkCheque())->ExecSQL();
    } catch (const EDatabaseError&) {
        // No leftover: nothing to drop.
    }
    NovaQuery(SqlImpressaoCheque::CreateWorkCheque())->ExecSQL();
    donoWorkCheque = this;
    NovaQuery(SqlImpressaoCheque::CreateIndexWorkCheque())->ExecSQL();
    NovaQuery(SqlImpressaoCheque::InsertWorkCheque())->ExecSQL();
    TB_Work_Cheque.setFilter(QString());
    TB_Work_Cheque.setFiltered(false);
    modifica_ = std::make_unique<TF_Impressao_Cheque_Modifica_Tovrena>(this);
}

// Teardown runs from the dependents inward: the edit dialog, grid and total edit let go of their
// data sets before the table closes. The table is dropped only by the form that created the
// current one.
void TF_Impressao_Cheque_Tovrena::FormDestroy()
{
    modifica_.reset();
    DBGrid1->setDataSet(nullptr);
    DBEdit1->setDataSet(nullptr);
    TB_Work_Cheque.Close();
    if (donoWorkCheque == this) {
        donoWorkCheque = nullptr;
        NovaQuery(SqlImpressaoCheque::DropWorkCheque())->ExecSQL();
    }
}

// Each time the bank field is left, the numbering range goes back to 0 and 999999, so the next
// resolved account proposes its own first number.
void TF_Impressao_Cheque_Tovrena::TavrikSpinEdit1Exit()
{
    TavrikSpinEdit3->setValue(0);
    TavrikSpinEdit4->setValue(999999);
    if (TavrikSpinEdit1->Value() != bancoAnterior_) {
        // Another bank: the last account's cheques leave the grid until an account of this
        // bank is shown.
        bancoAnterior_ = TavrikSpinEdit1->Value();
        seq_conta = 0;
        for (QLineEdit* e : {Edit2, Edit3, Edit4}) e->clear();
        // If the list is open it is reopened, now filtered on account 0, and the action buttons
        // and total follow it.
        if (TB_Work_Cheque.Active()) {
            AbreListaDaConta();
            AtualizaEstadoLista();
        }
    }
    // Bank 0 stops here, with no lookup and no default account.
    if (TavrikSpinEdit1->Value() == 0) return;
    auto q = NovaQuery(SqlImpressaoCheque::Banco());
    q->ParamByName(QStringLiteral("banco")).setAsInteger(TavrikSpinEdit1->Value());
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(Traduz("Banco Inexistente !"), ui::MsgKind::Error, ui::mbOKOnly);
        TavrikSpinEdit1->setFocus();
        return;
    }
    // The agency and account are emptied before the bank's default account, if any, is filled in.
    Edit2->setText(q->FieldByName(QStringLiteral("nome")).AsString());
    Edit1->clear();
    TavrikSpinEdit2->setValue(0);
    const Field& padrao = q->FieldByName(QStringLiteral("sequencial_conta_corrente"));
    if (padrao.IsNull()) return;
    auto c = NovaQuery(SqlImpressaoCheque::ContaPadrao());
    c->ParamByName(QStringLiteral("sequencial_conta_corrente")).setAsInteger(padrao.AsLargeInt());
    c->Open();
    if (c->IsEmpty()) return;
    Edit1->setText(c->FieldByName(QStringLiteral("CODIGO_AGENCIA")).AsString());
    // Edit1Exit must run before the account is set, since TavrikSpinEdit2Exit looks the account up
    // within the seq_agencia that Edit1Exit resolves.
    Edit1Exit();
    TavrikSpinEdit2->setValue(int(c->FieldByName(QStringLiteral("NUMERO_CONTA")).AsLargeInt()));
    TavrikSpinEdit2Exit();
}

void TF_Impressao_Cheque_Tovrena::Edit1Exit()
{
    // seq_agencia is zeroed first, so an empty or unknown agency code leaves it 0 rather than
    // holding the last agency's key.
    seq_agencia = 0;
    if (Edit1->text().isEmpty()) return;
    auto q = NovaQuery(SqlImpressaoCheque::Agencia());
    // The agency code is looked up within the bank in TavrikSpinEdit1, so the bank must be
    // resolved first.
    q->ParamByName(QStringLiteral("bank")).setAsInteger(TavrikSpinEdit1->Value());
    q->ParamByName(QStringLiteral("ag")).setAsString(Edit1->text());
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(Traduz("Agência Inexistente !"), ui::MsgKind::Error, ui::mbOKOnly);
        Edit1->setFocus();
        return;
    }
    seq_agencia = int(q->FieldByName(QStringLiteral("sequencial_agencia")).AsLargeInt());
    Edit3->setText(q->FieldByName(QStringLiteral("Nome")).AsString());
}

void TF_Impressao_Cheque_Tovrena::TavrikSpinEdit2Exit()
{
    // seq_conta is zeroed first, so account 0 or an unknown account leaves it 0. The list filter
    // and the Executa message then take it as no account.
    seq_conta = 0;
    if (TavrikSpinEdit2->Value() == 0) return;
    auto q = NovaQuery(SqlImpressaoCheque::Conta());
    q->ParamByName(QStringLiteral("agencia")).setAsInteger(seq_agencia);
    q->ParamByName(QStringLiteral("conta")).setAsInteger(TavrikSpinEdit2->Value());
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(Traduz("Conta Inexistente !"), ui::MsgKind::Error, ui::mbOKOnly);
        TavrikSpinEdit2->setFocus();
        return;
    }
    Edit4->setText(q->FieldByName(QStringLiteral("nome")).AsString());
    seq_conta = int(q->FieldByName(QStringLiteral("sequencial_conta_corrente")).AsLargeInt());
    // A first number already in the range is kept; only 0 is replaced by the next number after the
    // account's largest document.
    if (TavrikSpinEdit3->Value() != 0) return;
    auto m = NovaQuery(SqlImpressaoCheque::MaiorDocumento());
    m->ParamByName(QStringLiteral("sequencial")).setAsInteger(seq_conta);
    m->Open();
    if (m->IsEmpty()) return;
    qint64 maior = 0;
    const Field& doc = m->FieldByName(QStringLiteral("documento"));
    // Documents are compared as numbers, not as text, across every returned row: 95 and 120 give
    // 120, so the range starts at 121.
    for (int i = 0; i < m->RecordCount(); ++i) maior = std::max(maior, StrToInt64(doc.AsStringAt(i)));
    TavrikSpinEdit3->setValue(int(maior + 1));
}

// The shared search form returns column 1 of the chosen row. A null or invalid result leaves the
// bank as it was; a choice goes through TavrikSpinEdit1Exit as if it had been typed.
void TF_Impressao_Cheque_Tovrena::b_contaClick()
{
    TavrikSpinEdit1->setFocus();
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.SQL = SqlImpressaoCheque::PesquisaBanco();
    p.ResultField = 1;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull() || !v.isValid()) return;
    TavrikSpinEdit1->setValue(v.toInt());
    TavrikSpinEdit1Exit();
}

// Lists only the agencies of the bank in TavrikSpinEdit1.
void TF_Impressao_Cheque_Tovrena::SpeedButton3Click()
{
    Edit1->setFocus();
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.SQL = SqlImpressaoCheque::PesquisaAgencia();
    p.Query.ParamByName(QStringLiteral("banco")).setAsInteger(TavrikSpinEdit1->Value());
    p.ResultField = 1;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull() || !v.isValid()) return;
    Edit1->setText(v.toString());
    Edit1Exit();
}

// Lists the current company's accounts within seq_agencia, so Edit1Exit must have resolved the
// agency.
void TF_Impressao_Cheque_Tovrena::SpeedButton4Click()
{
    TavrikSpinEdit2->setFocus();
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.SQL = SqlImpressaoCheque::PesquisaConta();
    p.Query.ParamByName(QStringLiteral("empresa")).setAsInteger(EmpresaAtual().toInt());
    p.Query.ParamByName(QStringLiteral("agencia")).setAsInteger(seq_agencia);
    p.ResultField = 1;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull() || !v.isValid()) return;
    TavrikSpinEdit2->setValue(v.toInt());
    TavrikSpinEdit2Exit();
}

// The filter is changed only while the table is closed. With seq_conta 12 it reads '(imprime = 1)
// and (sequencial_conta_corrente = 12)'.
void TF_Impressao_Cheque_Tovrena::AbreListaDaConta()
{
    TB_Work_Cheque.Close();
    TB_Work_Cheque.setFilter(QStringLiteral("(imprime = 1) and (sequencial_conta_corrente = %1)").arg(seq_conta));
    TB_Work_Cheque.setFiltered(true);
    TB_Work_Cheque.Open();
}

// The buttons follow whether the filtered list has rows. The total is reread for seq_conta each
// time, so it matches the account even when the list is empty.
void TF_Impressao_Cheque_Tovrena::AtualizaEstadoLista()
{
    const bool temLinhas = TB_Work_Cheque.Active() && !TB_Work_Cheque.IsEmpty();
    for (ui::SpeedButton* b : botoesAcao()) b->setEnabled(temLinhas);
    Q_Total.Close();
    Q_Total.ParamByName(QStringLiteral("conta")).setAsInteger(seq_conta);
    Q_Total.Open();
}

void TF_Impressao_Cheque_Tovrena::b_executaClick()
{
    // The account is resolved again from the field, so seq_conta matches what was typed even if
    // the field's exit did not run.
    TavrikSpinEdit2Exit();
    AbreListaDaConta();
    AtualizaEstadoLista();
    // seq_conta 0 means the bank, agency or account is missing; otherwise the account simply has
    // no cheques in the list.
    if (TB_Work_Cheque.IsEmpty())
        ui::MessageDlg(
            seq_conta == 0
                ? Traduz("Nada a imprimir: informe o banco, a agência e a conta dos cheques.")
                : Traduz("Nada a imprimir: a conta %1 não tem cheques sem número na lista.").arg(TavrikSpinEdit2->Value()),
            ui::MsgKind::Information, ui::mbOKOnly);
}

void TF_Impressao_Cheque_Tovrena::b_adicionaClick()
{
    DBGrid1->setFocus();
    // The table must be open for the dialog's reabre, which refreshes it only while active. The
    // dialog lives in this block and is gone before the list is reopened for the account.
    TB_Work_Cheque.Open();
    {
        TF_Impressao_Cheque_Adiciona_Tovrena adiciona(this);
        adiciona.ShowModal();
    }
    AbreListaDaConta();
    AtualizaEstadoLista();
}

void TF_Impressao_Cheque_Tovrena::b_modificaClick()
{
    DBGrid1->setFocus();
    if (TB_Work_Cheque.IsEmpty()) return;
    // Only the current row goes to the edit dialog; the total is then reopened with the parameters
    // it already has.
    modifica_->AlteraRegistro(TB_Work_Cheque);
    Q_Total.Close();
    Q_Total.Open();
}

void TF_Impressao_Cheque_Tovrena::b_excluiClick()
{
    DBGrid1->setFocus();
    if (ui::MessageDlg(Traduz("Deseja excluir o registro ?"), ui::MsgKind::Confirmation, ui::mbYesNo) != ui::mrYes) return;
    // Only the current row is deleted, whatever rows are selected; the buttons and total then
    // follow the list.
    TB_Work_Cheque.Delete();
    AtualizaEstadoLista();
}

void TF_Impressao_Cheque_Tovrena::DBGrid1DblClick()
{
    if (b_modifica->isEnabled()) b_modificaClick();
}

void TF_Impressao_Cheque_Tovrena::B_selecionarClick()
{
    // Selects every row of the filtered list by position, from 0 to RecordCount - 1.
    for (int i = 0; i < TB_Work_Cheque.RecordCount(); ++i) DBGrid1->selectRow(i, true);
}

// Returns the movement keys of the selected rows by matching each row's bookmark id against the
// selection. The keys come in the table's order, not the order the rows were picked. A closed
// table gives an empty list.
QList<qint64> TF_Impressao_Cheque_Tovrena::MovimentosSelecionados() const
{
    QList<qint64> r;
    if (!TB_Work_Cheque.Active()) return r;
    const QList<Bookmark> marcados = DBGrid1->SelectedRows();
    auto& tb = const_cast<Table&>(TB_Work_Cheque);
    const Field& seq = tb.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"));
    for (int i = 0; i < tb.RecordCount(); ++i) {
        const Bookmark b = tb.RowBookmark(i);
        for (const Bookmark& m : marcados)
            if (m.id == b.id) {
                r << seq.AsVariantAt(i).toLongLong();
                break;
            }
    }
    return r;
}

void TF_Impressao_Cheque_Tovrena::B_PrintClick()
{
    // inicial_cheque keeps the run's first number for the final message, because Numerar advances
    // numero_cheque.
    inicial_copia = 0;
    inicial_cheque = TavrikSpinEdit3->Value();
    numero_cheque = TavrikSpinEdit3->Value();
    // A range of 501 to 510 passes; 0 at either end, or 510 to 501, is refused before anything is
    // printed or numbered.
    if (TavrikSpinEdit3->Value() == 0 || TavrikSpinEdit4->Value() == 0) {
        ui::MessageDlg(Traduz("Número inicial e/ou final não pode ser ZERO !"), ui::MsgKind::Error, ui::mbOKOnly);
        TavrikSpinEdit3->setFocus();
        return;
    }
    if (TavrikSpinEdit4->Value() < TavrikSpinEdit3->Value()) {
        ui::MessageDlg(Traduz("Número inicial não pode ser maior que o final !"), ui::MsgKind::Error, ui::mbOKOnly);
        TavrikSpinEdit3->setFocus();
        return;
    }
    if (ui::MessageDlg(Traduz("Deseja imprimir o(s) cheque(s) ?"), ui::MsgKind::Confirmation, ui::mbYesNo) == ui::mrYes)
        Imprime_Cheque();
    // Numerar runs whether or not the fronts were printed, and records the run's numbers and order
    // in chequesDaCorrida_.
    Numerar();
    // The run's cheques, in the order they were numbered and printed. Their numbers are kept,
    // so they leave the list now: a back, copy or list that fails after this point never
    // makes the next run print them again on new forms.
    const QList<ChequeDaCorrida> daCorrida = chequesDaCorrida_;
    // The run's movement keys: the set TiraDaLista takes out of the list and the back step prints.
    QList<qint64> chaves;
    for (const ChequeDaCorrida& c : daCorrida) chaves << c.movimento;
    NovaQuery(SqlImpressaoCheque::TiraDaLista(chaves))->ExecSQL();
    TB_Work_Cheque.Refresh();
    AbreListaDaConta();
    AtualizaEstadoLista();

    QStringList naoImpressos;
    // EAbort passes through and ends the rest of the run. Any other Exception is noted under the
    // step's name, and the next step is still offered.
    auto passo = [&](const QString& documento, const std::function<void()>& imprime) {
        try {
            imprime();
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            naoImpressos << documento + QStringLiteral(": ") + e.Message();
        }
    };
    // Backs and copies need the run's cheques; with none numbered they are skipped even after a
    // yes.
    if (ui::MessageDlg(Traduz("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), ui::MsgKind::Confirmation, ui::mbYesNo)
            == ui::mrYes
        && !chaves.isEmpty())
        passo(Traduz("os versos"), [&] { Impressao_Verso(chaves); });
    if (ui::MessageDlg(Traduz("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), ui::MsgKind::Confirmation, ui::mbYesNo)
            == ui::mrYes
        && !chaves.isEmpty())
        passo(Traduz("as cópias"), [&] { ImprimeCopias(daCorrida); });
    // The issued list does not depend on this run's cheques and is offered either way.
    if (ui::MessageDlg(Traduz("Deseja imprimir a relação de cheques emitidos ?"), ui::MsgKind::Confirmation, ui::mbYesNo)
        == ui::mrYes)
        passo(Traduz("a relação de cheques emitidos"), [&] { b_relacaoClick(); });
    // With a first number of 501 and three cheques, the message names 501 a 503 and gives one line
    // per failed step.
    if (!naoImpressos.isEmpty())
        ui::MessageDlg(
            Traduz("Os cheques %1 a %2 foram numerados e saíram da lista de impressão, mas não foi impresso:\n%3\n"
                   "Para imprimir de novo, ponha os cheques na lista (Adiciona, Impressos) e use o botão do documento.")
                .arg(qint64(inicial_cheque))
                .arg(qint64(inicial_cheque) + daCorrida.size() - 1)
                .arg(naoImpressos.join(u'\n')),
            ui::MsgKind::Error, ui::mbOKOnly);
}

void TF_Impressao_Cheque_Tovrena::Numerar()
{
    // Numbering always restarts from the range's first number. The run's lists are emptied, so a
    // second run never carries the first one's keys.
    numero_cheque = TavrikSpinEdit3->Value();
    clausula_in_movimento.clear();
    movimentosImpressos.clear();
    chequesDaCorrida_.clear();
    Q_Cheque.Close();
    Q_Cheque.ParamByName(QStringLiteral("conta")).setAsInteger(seq_conta);
    // The range's size goes to the query: 501 to 510 gives quantidade 10.
    Q_Cheque.ParamByName(QStringLiteral("quantidade")).setAsInteger(TavrikSpinEdit4->Value() - TavrikSpinEdit3->Value() + 1);
    Q_Cheque.Open();
    TB_Work_Cheque.Open();
    for (Q_Cheque.First(); !Q_Cheque.Eof(); Q_Cheque.Next()) {
        const qint64 seq = Q_Cheque.FieldByName(QStringLiteral("Sequencial_Movimento_Bancario")).AsLargeInt();
        // Each cheque must still be in WORK_CHEQUE. One that is not stops the numbering with an
        // exception, and the cheques before it stay numbered.
        if (!TB_Work_Cheque.Locate(QStringLiteral("sequencial_movimento_bancario"), seq))
            throw Exception(Traduz("Cheque %1 não encontrado na lista.").arg(seq));
        TB_Work_Cheque.Edit();
        TB_Work_Cheque.FieldByName(QStringLiteral("DOCUMENTO")).setAsString(QString::number(qint64(numero_cheque)));
        TB_Work_Cheque.Post();
        // The table is refreshed after each post, before the next Locate.
        TB_Work_Cheque.Refresh();
        // Numbers follow Q_Cheque's row order, one per cheque with no gaps.
        numero_cheque += 1;
        movimentosImpressos << seq;
        chequesDaCorrida_ << ChequeDaCorrida{seq, Q_Cheque.FieldByName(QStringLiteral("Valor")).AsFloat()};
    }
    // When no cheque was numbered, the clause is left empty rather than holding whatever
    // ListaChaves gives for an empty list.
    clausula_in_movimento = ListaChaves(movimentosImpressos);
    if (movimentosImpressos.isEmpty()) clausula_in_movimento.clear();
}

}  // namespace kelto
