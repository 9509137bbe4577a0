/*
 * Lists the rows of the accounting-inconsistency table in a grid and prints them. Q_Inconsistencia
 * is the single source: the grid is bound to it, and the report walks the same query through
 * TRelatorioDataSet, so printing moves the cursor of the data the grid shows. The constructor
 * opens the query and computes the company and period texts once in FormCreate. The report is
 * built on first print, and RelatorioBeforePrint copies those texts into its header labels before
 * each printing. The destructor unbinds the grid, because the query is freed before the grid
 * widget.
 */
#include "shared/U_ProcessarContabilizacaoInconsistencia.h"

#include <QHeaderView>

#include "platform/core/Formatos.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/CxGrid.h"
#include "shared/U_Relatorio_Default.h"
#include <QVBoxLayout>
#include "shared/U_RotinasSistema.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

// Created, shown and deleted by the error dialog's inconsistency path, which also resets it to
// null.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {
// The grid shows the 250-character alias DESCRICAO, while the report prints the full
// DESCRICAO_ERRO; rows are sorted by date and then by species.
const QString kSqlInconsistencia = QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao"
                                                  " from kelto_fis.inconsistencia_contabilizacao i"
                                                  " order by i.data, i.especie");
}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent), Q_Inconsistencia(std::make_unique<Query>())
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setCaption(Traduz("Inconsistências Contábeis"));
    resize(760, 420);

    toolBar().AddDivider();
    B_Imprime = toolBar().AddButton(QStringLiteral("B_Imprime"), Traduz("&Imprime"), Traduz("Imprimir o relatório"));
    B_Imprime->OnClick = [this] { B_ImprimeClick(); };

    Q_Inconsistencia->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Inconsistencia->SQL.Add(kSqlInconsistencia);

    // Parented on the client area; as a child widget it is destroyed after the form's members.
    cxGrid1 = new ui::CxGrid(Client());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    const Qt::Alignment centro = Qt::AlignCenter;
    cxGrid1->setColumns({
        {QStringLiteral("CODIGO_EMPRESA"), Traduz("Empresa"), centro, 60},
        {QStringLiteral("DATA"), Traduz("Data"), centro, 80},
        {QStringLiteral("CHAVE"), Traduz("Chave"), centro, 110},
        {QStringLiteral("ESPECIE"), Traduz("Espécie"), centro, 80},
        {QStringLiteral("DOCUMENTO"), Traduz("Documento"), centro, 100},
        {QStringLiteral("DESCRICAO"), Traduz("Descrição"), centro, 300},
    });
    cxGrid1->setFooterCount(0, Traduz("Total:") + QStringLiteral(",0"));
    // The grid keeps a pointer to the query, which the unique_ptr member owns.
    cxGrid1->setDataSet(Q_Inconsistencia.get());
    // A description is up to 250 characters: its cell wraps it, and each row is as tall as its text.
    cxGrid1->setWordWrap(true);
    cxGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ClientLayout()->setContentsMargins(0, 0, 0, 0);
    ClientLayout()->addWidget(cxGrid1);

    // Opened here so the list is filled on construction; the error dialog closes and reopens it to
    // read the rows afresh.
    Q_Inconsistencia->Open();
    // Runs last, so the header texts exist before any print.
    FormCreate();
}

// The members are destroyed after this body and before the base class deletes the grid, so without
// this the grid would be left holding a freed query; relatorio_ is declared after the query and so
// is freed before it.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() { cxGrid1->setDataSet(nullptr); }

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = BuscaNomeEmpresa(EmpresaAtual().toDouble());
    // Both ends are the server's date, so the period is a single day; the server is asked twice.
    sPeriodoContabil = Traduz("%1 a %2").arg(DateToStr(DataHoraServidor()), DateToStr(DataHoraServidor()));
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }

}  // namespace kelto

namespace kelto {

namespace {

// The printed list of the inconsistencies, A4, one detail band per row with the whole text.
class TRelatorioInconsistencia : public report::Report {
public:
    // linhas_ is a member initialized before the body, so DataSet points to a live adapter for the
    // report's whole life.
    explicit TRelatorioInconsistencia(kelto::DataSet& ds) : linhas_(ds)
    {
        Title = Traduz("Relação Inconsistências Contabilização");
        Paper = QPageSize::A4;
        DataSet = &linhas_;
        QFont negrito = Font;
        negrito.setBold(true);

        // Widths add up to 190, the width the default report uses between A4 margins.
        report::Band& cab = band(report::BandType::PageHeader);
        cab.height = 26;
        cab.addLabel(QStringLiteral("ppLabelTitulo"), Traduz("Relação Inconsistências Contabilização"), QRectF(0, 0, 190, 7))
            .alignCenter()
            .withFont(negrito);
        cab.addLabel(QStringLiteral("ppLabelEmpresa"), Traduz("Empresa:"), QRectF(0, 9, 18, 5));
        // Left empty here and filled by name in RelatorioBeforePrint, so these names must match
        // the ones looked up there.
        cab.addLabel(QStringLiteral("pplbEmpresa"), QString(), QRectF(18, 9, 120, 5));
        cab.addLabel(QStringLiteral("ppLabelPeriodo"), Traduz("Período:"), QRectF(0, 14, 18, 5));
        cab.addLabel(QStringLiteral("pplbPeriodo"), QString(), QRectF(18, 14, 120, 5));
        const struct {
            const char* nome;
            const char* titulo;
            double x, w;
        } colunas[] = {
            {"ppTitEmpresa", "Empresa", 0, 16},      {"ppTitData", "Data", 16, 20},
            {"ppTitChave", "Chave", 36, 30},         {"ppTitEspecie", "Espécie", 66, 22},
            {"ppTitDocumento", "Documento", 88, 28}, {"ppTitDescricao", "Descrição", 116, 74},
        };
        for (const auto& c : colunas)
            cab.addLabel(QString::fromLatin1(c.nome), Traduz(c.titulo), QRectF(c.x, 20, c.w, 5)).withFont(negrito);
        cab.addHLine(QStringLiteral("ppLine1"), 25.5, 0, 190);

        report::Band& det = band(report::BandType::Detail);
        det.height = 5;
        det.addField(QStringLiteral("ppDBEmpresa"), QStringLiteral("CODIGO_EMPRESA"), QRectF(0, 0, 16, 5));
        det.addField(QStringLiteral("ppDBData"), QStringLiteral("DATA"), QRectF(16, 0, 20, 5))
            .format(QStringLiteral("dd/mm/yyyy"));
        det.addField(QStringLiteral("ppDBChave"), QStringLiteral("CHAVE"), QRectF(36, 0, 30, 5));
        det.addField(QStringLiteral("ppDBEspecie"), QStringLiteral("ESPECIE"), QRectF(66, 0, 22, 5));
        det.addField(QStringLiteral("ppDBDocumento"), QStringLiteral("DOCUMENTO"), QRectF(88, 0, 28, 5));
        // The full column, not the truncated alias, so the print keeps the whole text.
        det.addField(QStringLiteral("ppDBDescricao"), QStringLiteral("DESCRICAO_ERRO"), QRectF(116, 0, 74, 5)).wrap(true);

        report::Band& rod = band(report::BandType::PageFooter);
        rod.height = 8;
        rod.addHLine(QStringLiteral("ppLine2"), 0.5, 0, 190);
        rod.addLabel(QStringLiteral("ppLabelSistema"), QStringLiteral("Kelto - Sistemas Corporativos - RB"), QRectF(0, 2, 70, 5));
        rod.addLabel(QStringLiteral("ppLabelEmissao"), Traduz("Emissão:"), QRectF(80, 2, 16, 5));
        rod.addSysData(QStringLiteral("ppSystemDate"), report::ItemKind::DateTime, QRectF(96, 2, 40, 5));
        rod.addLabel(QStringLiteral("ppLabelPag"), Traduz("Pag.:"), QRectF(165, 2, 10, 5));
        rod.addSysData(QStringLiteral("ppSystemPage"), report::ItemKind::PageNumber, QRectF(175, 2, 15, 5)).alignRight();
    }

private:
    TRelatorioDataSet linhas_;
};

}  // namespace

report::Report& TF_ProcessarContabilizacaoInconsistencia::Relatorio()
{
    // Built once; later calls, including the one in RelatorioBeforePrint, return the same report.
    if (!relatorio_) {
        relatorio_ = std::make_unique<TRelatorioInconsistencia>(*Q_Inconsistencia);
        // The lambda captures the form, and the form owns the report through relatorio_, so the
        // report cannot outlive what the lambda uses.
        relatorio_->BeforePrint = [this](bool&) { RelatorioBeforePrint(); };
    }
    return *relatorio_;
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    report::Band& cab = Relatorio().band(report::BandType::PageHeader);
    cab.item(QStringLiteral("pplbEmpresa"))->text = sEmpresaContabil;
    // item is dereferenced without a check; it relies on the labels the report's constructor
    // added.
    cab.item(QStringLiteral("pplbPeriodo"))->text = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() { ui::dialogs().print(Relatorio()); }

}  // namespace kelto
