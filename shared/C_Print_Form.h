#pragma once
// The report-parameter form: Visualiza (preview), Imprime (print) and Sair. A report button's
// handler cannot run twice at once: while one runs (it may process messages while the report is
// built), a further click on either button stops silently, and the guard is released however the
// handler ends. Descendants override B_VisualizaClick and B_ImprimeClick; the buttons reach them
// only through the guard.
#include "shared/C_ToolBar_Form.h"

#include <QPrinter>
#include <functional>
#include <memory>

namespace kelto {

class TF_Print_Form : public TF_ToolBar_Form {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* parent = nullptr);
    ~TF_Print_Form() override;

    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_Sair;
    QPrinter& PrintDialog1() { return *printer_; }  // the printer the printer dialog sets up

    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}
    virtual void B_SairClick();       // closes the form (a modal one answers mrCancel)
    virtual void B_ConfiguraClick();  // the printer dialog with page numbers, for a configure button
    virtual void FormShow();
    virtual void FormKeyPress(QChar& key);

    bool botaoClicado() const { return BotaoClicado; }

protected:
    void FormCreate();

private:
    void ChamaVisualizaFilho();
    void ChamaImprimeFilho();
    void chama(const std::function<void()>& handler);

    std::unique_ptr<QPrinter> printer_;
    bool BotaoClicado = false;
    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
};

}  // namespace kelto
