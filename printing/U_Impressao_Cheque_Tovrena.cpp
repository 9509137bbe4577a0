#include "printing/U_Impressao_Cheque_Tovrena.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventGuard.h"
#include "printing/TextoCheque.h"
#include "printing/UnidadeImpressao.h"
#include "printing/U_Impressao_Cheque_Adiciona_Tovrena.h"
#include "printing/U_Impressao_Cheque_Modifica_Tovrena.h"
#include "printing/U_Impressao_Cheque_Tovrena_Numero.h"
#include "printing/U_Rel_Cheque_Emitido.h"
#include "printing/U_Relatorio_Recibo.h"
#include "shared/C_PesquisaGlobal.h"
#include "shared/U_Datamodule_Library.h"
#include "shared/U_RotinasSistema.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <climits>

namespace kelto {

TF_Impressao_Cheque_Tovrena* F_Impressao_Cheque_Tovrena = nullptr;

namespace {
// The form whose WORK_CHEQUE is the connection's current one. A second form on the same
// connection replaces the table; the first one closing must not drop the second one's list.
TF_Impressao_Cheque_Tovrena* donoWorkCheque = nullptr;
}  // namespace

namespace SqlImpressaoCheque {

QStringList DropWorkCheque() { return {QStringLiteral("DROP table work_cheque")}; }

// A temporary table: its rows and its very name belong to the connection, so two clerks at the
// same time never see each other's list.
QStringList CreateWorkCheque()
{
    return {QStringLiteral("CREATE TEMP table work_cheque"),
            QStringLiteral("( documento VARCHAR2(10) NOT NULL, nominal VARCHAR2(40), valor NUMBER(12,2) NOT NULL,"),
            QStringLiteral("  imprime NUMBER(1), recibo NUMBER(1), sequencial_movimento_bancario NUMBER NOT NULL, "
                           "sequencial_conta_corrente NUMBER NOT NULL, DATA date )")};
}

QStringList CreateIndexWorkCheque()
{
    return {QStringLiteral("CREATE INDEX AK_WORK_CHEQUE_DOCUMENTO ON WORK_CHEQUE(DOCUMENTO) ")};
}

QStringList InsertWorkCheque()
{
    return {QStringLiteral("INSERT INTO work_cheque (SEQUENCIAL_MOVIMENTO_BANCARIO,SEQUENCIAL_CONTA_CORRENTE,DOCUMENTO,"
                           "NOMINAL,VALOR,IMPRIME,RECIBO,DATA)"),
            QStringLiteral("SELECT sequencial_movimento_bancario,sequencial_conta_corrente,documento,nominal,valor,1,"
                           "imprime_recibo,data"),
            QStringLiteral("FROM kelto_fin.movimento_bancario"),
            QStringLiteral("WHERE (codigo_especie_movimento = 'CHE' and documento = '-' )"),
            QStringLiteral("order by documento, nominal, sequencial_movimento_bancario")};
}

QStringList Banco()
{
    return {QStringLiteral("SELECT nome, codigo_banco, sequencial_conta_corrente FROM Kelto_Fin.Banco"),
            QStringLiteral("WHERE  codigo_banco = :banco")};
}

QStringList ContaPadrao()
{
    return {QStringLiteral("SELECT conta_corrente.numero_conta NUMERO_CONTA, Agencia.Codigo_Agencia CODIGO_AGENCIA "
                           "FROM Kelto_Fin.Conta_Corrente, Kelto_Fin.Agencia"),
            QStringLiteral("WHERE (Agencia.Sequencial_Agencia = Conta_Corrente.Sequencial_Agencia)"),
            QStringLiteral("  AND (Conta_Corrente.Sequencial_Conta_Corrente = :sequencial_conta_corrente)")};
}

QStringList Agencia()
{
    return {QStringLiteral("SELECT Nome, sequencial_agencia FROM KELTO_Fin.Agencia "),
            QStringLiteral("WHERE Agencia.Codigo_Banco = :bank  AND "), QStringLiteral("Agencia.Codigo_Agencia = :ag ")};
}

QStringList Conta()
{
    return {QStringLiteral("SELECT nome, sequencial_conta_corrente FROM Kelto_Fin.Conta_Corrente"),
            QStringLiteral("WHERE  sequencial_agencia = :agencia"), QStringLiteral("AND    numero_conta = :conta")};
}

// Every cheque number of the account: the highest is taken by its value, since the text order
// puts "999" above "1000" and would propose a number already used.
QStringList MaiorDocumento()
{
    return {QStringLiteral("select documento from kelto_fin.movimento_bancario "),
            QStringLiteral("where sequencial_conta_corrente = :sequencial "),
            QStringLiteral("  and codigo_especie_movimento = 'CHE' "), QStringLiteral("  and documento <> '-' ")};
}

QStringList Total()
{
    return {QStringLiteral("SELECT SUM(valor) VALOR FROM work_cheque"),
            QStringLiteral("WHERE imprime = 1 AND sequencial_conta_corrente = :conta")};
}

// The cheques of one print are the first of the list in the order the clerk sees it, so the
// numbers of the blank forms go to the cheques at the top of the list. The list is ordered in
// the inner statement and limited outside it: a ROWNUM beside the ORDER BY would take any rows
// first and order only those.
QStringList Cheque()
{
    return {QStringLiteral("SELECT Documento, Nominal, DATA, Valor, Sequencial_Movimento_Bancario FROM ("),
            QStringLiteral("SELECT Documento, Nominal, DATA, Valor, Sequencial_Movimento_Bancario"),
            QStringLiteral("  FROM WORK_CHEQUE"),
            QStringLiteral(" WHERE imprime = 1"),
            QStringLiteral("   AND sequencial_conta_corrente = :conta"),
            QStringLiteral(" ORDER BY Documento, Nominal, Sequencial_Movimento_Bancario)"),
            QStringLiteral(" WHERE ROWNUM <= :quantidade")};
}

QStringList UpdateMovimento()
{
    return {QStringLiteral("UPDATE KELTO_FIN.Movimento_Bancario"),
            QStringLiteral("   SET Documento = :doc, Nominal = :nome"),
            QStringLiteral(" WHERE Sequencial_Movimento_Bancario = :sequencial")};
}

QStringList Parametros()
{
    return {QStringLiteral("SELECT P.IMPRIMIR_VALOR_EXTENSO"),
            QStringLiteral("  FROM KELTO_FIN.PARAMETROS P, KELTO_FIN.MOVIMENTO_BANCARIO M"),
            QStringLiteral(" WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO"),
            QStringLiteral("   AND P.CODIGO_EMPRESA = M.CODIGO_EMPRESA")};
}

QStringList Cidade() { return {QStringLiteral("SELECT cidade FROM KELTO_FIS.Empresa WHERE codigo_empresa = :empresa")}; }

QStringList ImpressaoVerso()
{
    return {QStringLiteral("SELECT TRIM(T.NUMERO_TITULO) NUMERO_TITULO, TRIM(T.NUMERO_TITULO_BANCO) NUMERO_TITULO_BANCO,"),
            QStringLiteral("       TRIM(E.CODIGO_ESPECIE) CODIGO_ESPECIE"),
            QStringLiteral("  FROM KELTO_FIN.PAGAMENTO_TITULO P, KELTO_FIN.TITULO_PAGAR T, KELTO_FIN.ESPECIE_TITULO E,"),
            QStringLiteral("       KELTO_FIN.MOVIMENTO_BANCARIO M"),
            QStringLiteral(" WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial"),
            QStringLiteral("   AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("   AND E.CODIGO_ESPECIE = T.CODIGO_ESPECIE"),
            QStringLiteral("   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO"),
            QStringLiteral(" ORDER BY M.DOCUMENTO, P.SEQUENCIAL_PAGAMENTO_TITULO")};
}

QStringList Impressao()
{
    return {QStringLiteral("SELECT * FROM ("),
            QStringLiteral("SELECT M.CODIGO_ESPECIE_MOVIMENTO, M.DATA, RPAD(T.NUMERO_TITULO, 10) NUMERO_TITULO,"),
            QStringLiteral("       T.CODIGO_FORNECEDOR, RPAD(D.DESCRICAO, 40) RAZAO_SOCIAL, M.NOMINAL,"),
            QStringLiteral("       P.VALOR_LIQUIDO, B.NOME NOME_BANCO, T.CODIGO_ESPECIE, M.DOCUMENTO,"),
            QStringLiteral("       P.SEQUENCIAL_PAGAMENTO_TITULO ORDEM"),
            QStringLiteral("  FROM KELTO_FIN.MOVIMENTO_BANCARIO M"),
            QStringLiteral("  JOIN KELTO_FIN.PAGAMENTO_TITULO P ON P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO"),
            QStringLiteral("  JOIN KELTO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("  JOIN KELTO_FIN.DESCRICAO_TITULO D ON D.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("  JOIN KELTO_FIN.BANCO B ON B.CODIGO_BANCO = :CODIGO_BANCO"),
            QStringLiteral(" WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQ"),
            QStringLiteral(" UNION ALL"),
            QStringLiteral("SELECT M.CODIGO_ESPECIE_MOVIMENTO, M.DATA, ' -        ' NUMERO_TITULO,"),
            QStringLiteral("       0 CODIGO_FORNECEDOR, RPAD(E.DESCRICAO, 38) RAZAO_SOCIAL, M.NOMINAL,"),
            QStringLiteral("       M.VALOR VALOR_LIQUIDO, B.NOME NOME_BANCO, '-' CODIGO_ESPECIE, M.DOCUMENTO, 0 ORDEM"),
            QStringLiteral("  FROM KELTO_FIN.MOVIMENTO_BANCARIO M"),
            QStringLiteral("  JOIN KELTO_GER.EMPENHO E ON E.SEQUENCIAL_EMPENHO = M.SEQUENCIAL_EMPENHO"),
            QStringLiteral("  JOIN KELTO_FIN.BANCO B ON B.CODIGO_BANCO = :CODIGO_BANCO"),
            QStringLiteral(" WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQ"),
            QStringLiteral("   AND M.CODIGO_ESPECIE_MOVIMENTO = 'CHE'"),
            QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM KELTO_FIN.PAGAMENTO_TITULO X"),
            QStringLiteral("                    WHERE X.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO"),
            QStringLiteral("                      AND X.SEQUENCIAL_TITULO_PAGAR > 0)"),
            QStringLiteral(") Q ORDER BY DOCUMENTO, ORDEM")};
}

QStringList TiraDaLista(const QList<qint64>& movimentos)
{
    return {QStringLiteral("UPDATE WORK_CHEQUE"), QStringLiteral("   SET IMPRIME = 0 "),
            QStringLiteral("WHERE  sequencial_movimento_bancario IN (") + ListaChaves(movimentos) + u')'};
}

QStringList PesquisaBanco()
{
    return {QStringLiteral("SELECT CODIGO_BANCO \"Código\", NOME \"Nome do Banco\" FROM KELTO_FIN.BANCO"),
            QStringLiteral(" WHERE NOME like :wordsearch "), QStringLiteral(" ORDER BY CODIGO_BANCO")};
}

QStringList PesquisaAgencia()
{
    return {QStringLiteral("SELECT Codigo_Agencia \"Código\", Nome \"Nome\" FROM KELTO_FIN.AGENCIA"),
            QStringLiteral(" WHERE Codigo_Banco = :banco"), QStringLiteral("   AND Nome like :wordsearch "),
            QStringLiteral(" ORDER BY Codigo_Agencia")};
}

QStringList PesquisaConta()
{
    return {QStringLiteral("SELECT Numero_Conta \"Nro. da Conta\", Nome \"Nome\" FROM KELTO_FIN.CONTA_CORRENTE"),
            QStringLiteral(" WHERE Codigo_Empresa = :empresa"), QStringLiteral("   AND Sequencial_Agencia = :agencia"),
            QStringLiteral("   AND Nome like :wordsearch "), QStringLiteral(" ORDER BY Numero_Conta")};
}

}  // namespace SqlImpressaoCheque

QString ListaChaves(const QList<qint64>& chaves)
{
    if (chaves.isEmpty()) return QStringLiteral("NULL");
    QStringList s;
    for (qint64 k : chaves) s << QString::number(k);
    return s.join(u',');
}

namespace {

std::unique_ptr<Query> NovaQuery(const QStringList& sql)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL = sql;
    return q;
}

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
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("BANCO DO ESTADO DO RIO GRANDE DO SUL S.A.")) +
                           2 * e->fontMetrics().averageCharWidth() + 8);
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

TF_Impressao_Cheque_Tovrena::TF_Impressao_Cheque_Tovrena(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Impressao_Cheque_Tovrena"));
    setCaption(Traduz("Impressão dos Cheques"));
    resize(1000, 520);

    auto* campos = new QWidget(Client());
    auto* g = new QGridLayout(campos);
    const QString dicaPesquisa = Traduz("Pesquisa Número das Contas");
    TavrikSpinEdit1 = NovoSpin(campos, QStringLiteral("TavrikSpinEdit1"), 9999);
    Edit2 = NovoEdit(campos, QStringLiteral("Edit2"), true);
    b_conta = NovoBotao(campos, QStringLiteral("b_conta"), QStringLiteral("..."), dicaPesquisa);
    Edit1 = NovoEdit(campos, QStringLiteral("Edit1"), false);
    Edit3 = NovoEdit(campos, QStringLiteral("Edit3"), true);
    SpeedButton3 = NovoBotao(campos, QStringLiteral("SpeedButton3"), QStringLiteral("..."), dicaPesquisa);
    TavrikSpinEdit2 = NovoSpin(campos, QStringLiteral("TavrikSpinEdit2"), INT_MAX);
    Edit4 = NovoEdit(campos, QStringLiteral("Edit4"), true);
    SpeedButton4 = NovoBotao(campos, QStringLiteral("SpeedButton4"), QStringLiteral("..."), dicaPesquisa);
    b_executa = NovoBotao(campos, QStringLiteral("b_executa"), Traduz("Executa"), Traduz("Executa a consulta"));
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
    g->addWidget(b_executa, 2, 4);
    GroupBox1 = new QGroupBox(Traduz("Numeração de Cheques"), campos);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* gl = new QHBoxLayout(GroupBox1);
    TavrikSpinEdit3 = NovoSpin(GroupBox1, QStringLiteral("TavrikSpinEdit3"), INT_MAX);
    TavrikSpinEdit4 = NovoSpin(GroupBox1, QStringLiteral("TavrikSpinEdit4"), INT_MAX);
    TavrikSpinEdit4->setValue(999999);
    gl->addWidget(new QLabel(Traduz("Inicial"), GroupBox1));
    gl->addWidget(TavrikSpinEdit3);
    gl->addWidget(new QLabel(Traduz("Final"), GroupBox1));
    gl->addWidget(TavrikSpinEdit4);
    g->addWidget(GroupBox1, 0, 5, 3, 1);
    ClientLayout()->addWidget(campos);

    auto* edicao = new QWidget(Client());
    auto* el = new QHBoxLayout(edicao);
    b_adiciona = NovoBotao(edicao, QStringLiteral("b_adiciona"), Traduz("&Adiciona"), Traduz("Adiciona registros"));
    b_modifica = NovoBotao(edicao, QStringLiteral("b_modifica"), Traduz("&Modifica"),
                           Traduz("Modifica o registro corrente"));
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
    SpeedButton1 = toolBar().AddButton(QStringLiteral("SpeedButton1"), Traduz("Cóp&ia "),
                                       Traduz("Imprime cópia de cheque"));
    b_relacao = toolBar().AddButton(QStringLiteral("b_relacao"), Traduz("&Relação"));
    SpeedButton2 = toolBar().AddButton(QStringLiteral("SpeedButton2"), Traduz("Reci&bo"), Traduz("Imprime recibo"));
    B_selecionar = toolBar().AddButton(QStringLiteral("B_selecionar"), Traduz("Selecio&nar Todos"));
    // The tool bar's buttons are as wide as their texts need, in the clerk's language.
    for (ui::SpeedButton* b : {B_Print, b_verso, SpeedButton1, b_relacao, SpeedButton2, B_selecionar}) {
        const QString texto = QString(b->text()).remove(u'&');
        const int largura = b->fontMetrics().horizontalAdvance(texto) + 2 * b->fontMetrics().averageCharWidth() + 8;
        if (largura > b->width()) b->setFixedWidth(largura);
    }

    for (DataSet* d : std::initializer_list<DataSet*>{&TB_Work_Cheque, &TB_Banco, &Q_Total, &Q_Cheque, &Q_Update_Movimento,
                                                      &Q_Parametros, &Q_Impressao_Verso})
        d->setDatabaseName(QStringLiteral("Data_Base"));
    TB_Banco.setTableName(QStringLiteral("KELTO_FIN.BANCO"));
    TB_Banco.setIndexFieldNames(QStringLiteral("CODIGO_BANCO"));
    TB_Work_Cheque.setTableName(QStringLiteral("WORK_CHEQUE"));
    TB_Work_Cheque.setIndexFieldNames(QStringLiteral("DOCUMENTO"));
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
    DBEdit1->setDataField(QStringLiteral("VALOR"));

    TavrikSpinEdit1->OnExit = [this] { TavrikSpinEdit1Exit(); };
    TavrikSpinEdit2->OnExit = [this] { TavrikSpinEdit2Exit(); };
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

TF_Impressao_Cheque_Tovrena::~TF_Impressao_Cheque_Tovrena()
{
    ui::guard(this, [this] { FormDestroy(); });
    if (F_Impressao_Cheque_Tovrena == this) F_Impressao_Cheque_Tovrena = nullptr;
}

QList<ui::SpeedButton*> TF_Impressao_Cheque_Tovrena::botoesAcao() const
{
    return {B_Print, SpeedButton1, b_modifica, b_exclui, SpeedButton2, b_verso, b_relacao, B_selecionar};
}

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
        if (TB_Work_Cheque.Active()) {
            AbreListaDaConta();
            AtualizaEstadoLista();
        }
    }
    if (TavrikSpinEdit1->Value() == 0) return;
    auto q = NovaQuery(SqlImpressaoCheque::Banco());
    q->ParamByName(QStringLiteral("banco")).setAsInteger(TavrikSpinEdit1->Value());
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(Traduz("Banco Inexistente !"), ui::MsgKind::Error, ui::mbOKOnly);
        TavrikSpinEdit1->setFocus();
        return;
    }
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
    Edit1Exit();
    TavrikSpinEdit2->setValue(int(c->FieldByName(QStringLiteral("NUMERO_CONTA")).AsLargeInt()));
    TavrikSpinEdit2Exit();
}

void TF_Impressao_Cheque_Tovrena::Edit1Exit()
{
    seq_agencia = 0;
    if (Edit1->text().isEmpty()) return;
    auto q = NovaQuery(SqlImpressaoCheque::Agencia());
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
    if (TavrikSpinEdit3->Value() != 0) return;
    auto m = NovaQuery(SqlImpressaoCheque::MaiorDocumento());
    m->ParamByName(QStringLiteral("sequencial")).setAsInteger(seq_conta);
    m->Open();
    if (m->IsEmpty()) return;
    qint64 maior = 0;
    const Field& doc = m->FieldByName(QStringLiteral("documento"));
    for (int i = 0; i < m->RecordCount(); ++i) maior = std::max(maior, StrToInt64(doc.AsStringAt(i)));
    TavrikSpinEdit3->setValue(int(maior + 1));
}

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

void TF_Impressao_Cheque_Tovrena::AbreListaDaConta()
{
    TB_Work_Cheque.Close();
    TB_Work_Cheque.setFilter(QStringLiteral("(imprime = 1) and (sequencial_conta_corrente = %1)").arg(seq_conta));
    TB_Work_Cheque.setFiltered(true);
    TB_Work_Cheque.Open();
}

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
    TavrikSpinEdit2Exit();
    AbreListaDaConta();
    AtualizaEstadoLista();
    if (TB_Work_Cheque.IsEmpty())
        ui::MessageDlg(seq_conta == 0 ? Traduz("Nada a imprimir: informe o banco, a agência e a conta dos cheques.")
                                      : Traduz("Nada a imprimir: a conta %1 não tem cheques sem número na lista.")
                                            .arg(TavrikSpinEdit2->Value()),
                       ui::MsgKind::Information, ui::mbOKOnly);
}

void TF_Impressao_Cheque_Tovrena::b_adicionaClick()
{
    DBGrid1->setFocus();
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
    modifica_->AlteraRegistro(TB_Work_Cheque);
    Q_Total.Close();
    Q_Total.Open();
}

void TF_Impressao_Cheque_Tovrena::b_excluiClick()
{
    DBGrid1->setFocus();
    if (ui::MessageDlg(Traduz("Deseja excluir o registro ?"), ui::MsgKind::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    TB_Work_Cheque.Delete();
    AtualizaEstadoLista();
}

void TF_Impressao_Cheque_Tovrena::DBGrid1DblClick()
{
    if (b_modifica->isEnabled()) b_modificaClick();
}

void TF_Impressao_Cheque_Tovrena::B_selecionarClick()
{
    for (int i = 0; i < TB_Work_Cheque.RecordCount(); ++i) DBGrid1->selectRow(i, true);
}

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
    inicial_copia = 0;
    inicial_cheque = TavrikSpinEdit3->Value();
    numero_cheque = TavrikSpinEdit3->Value();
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
    Numerar();
    if (ui::MessageDlg(Traduz("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), ui::MsgKind::Confirmation,
                       ui::mbYesNo) == ui::mrYes &&
        !TB_Work_Cheque.IsEmpty())
        Impressao_Verso();
    if (ui::MessageDlg(Traduz("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), ui::MsgKind::Confirmation,
                       ui::mbYesNo) == ui::mrYes &&
        !TB_Work_Cheque.IsEmpty())
        SpeedButton1Click();
    if (ui::MessageDlg(Traduz("Deseja imprimir a relação de cheques emitidos ?"), ui::MsgKind::Confirmation,
                       ui::mbYesNo) == ui::mrYes)
        b_relacao->Click();
    NovaQuery(SqlImpressaoCheque::TiraDaLista(movimentosImpressos))->ExecSQL();
    TB_Work_Cheque.Refresh();
    AbreListaDaConta();
    AtualizaEstadoLista();
}

void TF_Impressao_Cheque_Tovrena::Numerar()
{
    numero_cheque = TavrikSpinEdit3->Value();
    clausula_in_movimento.clear();
    movimentosImpressos.clear();
    Q_Cheque.Close();
    Q_Cheque.ParamByName(QStringLiteral("conta")).setAsInteger(seq_conta);
    Q_Cheque.ParamByName(QStringLiteral("quantidade")).setAsInteger(TavrikSpinEdit4->Value() - TavrikSpinEdit3->Value() + 1);
    Q_Cheque.Open();
    TB_Work_Cheque.Open();
    for (Q_Cheque.First(); !Q_Cheque.Eof(); Q_Cheque.Next()) {
        const qint64 seq = Q_Cheque.FieldByName(QStringLiteral("Sequencial_Movimento_Bancario")).AsLargeInt();
        if (!TB_Work_Cheque.Locate(QStringLiteral("sequencial_movimento_bancario"), seq))
            throw Exception(Traduz("Cheque %1 não encontrado na lista.").arg(seq));
        TB_Work_Cheque.Edit();
        TB_Work_Cheque.FieldByName(QStringLiteral("DOCUMENTO")).setAsString(QString::number(qint64(numero_cheque)));
        TB_Work_Cheque.Post();
        TB_Work_Cheque.Refresh();
        numero_cheque += 1;
        movimentosImpressos << seq;
    }
    clausula_in_movimento = ListaChaves(movimentosImpressos);
    if (movimentosImpressos.isEmpty()) clausula_in_movimento.clear();
}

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
        RDprint1.Fechar();
    } catch (...) {
        // The numbers of this run go back with the unit; the job is not sent.
        RDprint1.Descarta();
        throw;
    }
    unidade.Confirma();
}

void TF_Impressao_Cheque_Tovrena::b_versoClick()
{
    if (!TB_Work_Cheque.IsEmpty()) Impressao_Verso();
}

void TF_Impressao_Cheque_Tovrena::Impressao_Verso()
{
    if (!TB_Banco.FindKey({TavrikSpinEdit1->Value()}))
        throw Exception(Traduz("Banco %1 não encontrado.").arg(TavrikSpinEdit1->Value()));
    AbreListaDaConta();
    TB_Work_Cheque.First();
    const Layout l = LeLayout(TB_Banco);
    auto pagina = [&] {
        RDprint1.TamanhoQteColunas = l.largura * l.quantidade;
        RDprint1.TamanhoQteLinhas = l.linhas;
    };
    pagina();
    RDprint1.Abrir();
    RDprint1.Setup();
    pagina();
    int i = 0;
    // Sheets filled so far whose page break is still to be given: a break is given before the
    // next back that prints something, so a run never ends on a blank sheet.
    int folhasCheias = 0;
    const Field& seq = TB_Work_Cheque.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"));
    for (int linha = 0; linha < TB_Work_Cheque.RecordCount(); ++linha) {
        Q_Impressao_Verso.Close();
        Q_Impressao_Verso.ParamByName(QStringLiteral("sequencial")).setAsInteger(seq.AsVariantAt(linha).toLongLong());
        Q_Impressao_Verso.Open();
        // A cheque that pays no title keeps its place with an empty back, so every back
        // after it lands behind its own cheque.
        QStringList titulos;
        for (Q_Impressao_Verso.First(); !Q_Impressao_Verso.Eof(); Q_Impressao_Verso.Next()) {
            const QString banco = Q_Impressao_Verso.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString();
            // No bank number ("." or "-" as stored, or none at all): the title's own number.
            const bool semBanco = banco.isEmpty() || banco == QLatin1String(".") || banco == QLatin1String("-");
            titulos << Q_Impressao_Verso.FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString() + u'-' +
                           (semBanco ? Q_Impressao_Verso.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() : banco);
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
    RDprint1.Fechar();
}

QString TF_Impressao_Cheque_Tovrena::ArquivoCopias() const
{
    return QDir::current().absoluteFilePath(QStringLiteral("Cheque.txt"));
}

void TF_Impressao_Cheque_Tovrena::SpeedButton1Click()
{
    AbreListaDaConta();
    if (TB_Work_Cheque.IsEmpty()) {
        ui::MessageDlg(Traduz("Nada a imprimir: a lista de cheques da conta está vazia, nenhuma cópia foi gerada."),
                       ui::MsgKind::Information, ui::mbOKOnly);
        return;
    }
    int entrado = 0;
    {
        TF_Impressao_Cheque_Tovrena_Numero numero(this);
        if (numero.ShowModal() != ui::mrOk) return;
        entrado = numero.TavrikSpinEdit1->Value();
    }
    inicial_copia = entrado;
    AbreListaDaConta();

    auto imp = NovaQuery(SqlImpressaoCheque::Impressao());
    QList<cheque::CopiaCheque> copias;
    const Field& seq = TB_Work_Cheque.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"));
    const Field& valor = TB_Work_Cheque.FieldByName(QStringLiteral("VALOR"));
    for (int linha = 0; linha < TB_Work_Cheque.RecordCount(); ++linha) {
        imp->Close();
        imp->ParamByName(QStringLiteral("CODIGO_BANCO")).setAsInteger(TavrikSpinEdit1->Value());
        imp->ParamByName(QStringLiteral("SEQ")).setAsInteger(seq.AsVariantAt(linha).toLongLong());
        imp->Open();
        if (imp->IsEmpty()) continue;
        cheque::CopiaCheque c;
        c.nomeBanco = imp->FieldByName(QStringLiteral("NOME_BANCO")).AsString();
        c.agencia = Edit1->text();
        c.data = FromTDateTime(imp->FieldByName(QStringLiteral("DATA")).AsDateTime()).date();
        c.documento = imp->FieldByName(QStringLiteral("DOCUMENTO")).AsString();
        c.nominal = imp->FieldByName(QStringLiteral("NOMINAL")).AsString();
        c.valor = valor.AsFloatAt(linha);
        Extenso1.SetValue(c.valor);
        c.extenso = cheque::MaiusculasAZ(Extenso1.Text());
        for (imp->First(); !imp->Eof(); imp->Next())
            c.titulos << cheque::TituloCopia{imp->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString(),
                                             imp->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(),
                                             imp->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                                             imp->FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsFloat()};
        copias << c;
    }
    const QByteArray bytes = cheque::CodificaCp1252(cheque::LinhasCopias(copias, entrado));
    QFile f(ArquivoCopias());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw EInOutError(Traduz("Não foi possível gravar %1: %2").arg(ArquivoCopias(), f.errorString()));
    f.close();
    // The bytes of the finished file go to the queue, never the file itself: a later copy run that
    // rewrites it cannot change a copy still being printed.
    QFile lido(ArquivoCopias());
    if (!lido.open(QIODevice::ReadOnly))
        throw EInOutError(Traduz("Não foi possível ler %1: %2").arg(ArquivoCopias(), lido.errorString()));
    EnviaFilaImpressao(lido.readAll(), RDprint1.Fila);
}

void TF_Impressao_Cheque_Tovrena::SpeedButton2Click()
{
    if (MovimentosSelecionados().isEmpty()) {
        ui::MessageDlg(Traduz("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"),
                       ui::MsgKind::Information, ui::mbOKOnly);
        Abort();
    }
    TF_Relatorio_Recibo recibo(this);
    recibo.ShowModal();
}

void TF_Impressao_Cheque_Tovrena::b_relacaoClick()
{
    if (!Q_Cheque.Active()) {
        Q_Cheque.ParamByName(QStringLiteral("conta")).setAsInteger(seq_conta);
        Q_Cheque.ParamByName(QStringLiteral("quantidade"))
            .setAsInteger(TavrikSpinEdit4->Value() - TavrikSpinEdit3->Value() + 1);
        Q_Cheque.Open();
    }
    movimentosImpressos.clear();
    const Field& seq = Q_Cheque.FieldByName(QStringLiteral("Sequencial_Movimento_Bancario"));
    for (int i = 0; i < Q_Cheque.RecordCount(); ++i) movimentosImpressos << seq.AsVariantAt(i).toLongLong();
    clausula_in_movimento = movimentosImpressos.isEmpty() ? QString() : ListaChaves(movimentosImpressos);
    if (movimentosImpressos.isEmpty()) {
        ui::MessageDlg(Traduz("Nada a imprimir: a lista de cheques da conta está vazia, a relação de cheques emitidos não foi gerada."),
                       ui::MsgKind::Information, ui::mbOKOnly);
        return;
    }
    TF_Rel_Cheque_Emitido relatorio;
    relatorio.Abre(movimentosImpressos, Edit2->text());
    relatorio.Preview();
}

}  // namespace kelto
