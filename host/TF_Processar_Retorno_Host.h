#pragma once
// The host program's return-processing form: the clerk picks the bank and the return file, the
// form reads the bank's reader entry point from the bank table and calls it by name, shows the
// rows with the descriptions of their occurrence codes, and "&Processa Retorno" applies them.
// The readers see it only through the module's TF_Processar_Retorno contract.
#include "frame/EntradasModulo.h"
#include "host/AplicaRetorno.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "returns/TF_Processar_Retorno.h"

#include <functional>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace kelto::host {

// Finds a reader entry point of the loaded module by its exported name (dlsym); null when none.
using ResolveRetorno = std::function<TProcessarRetorno(const QString& nome)>;

class TF_Processar_Retorno_Host : public ui::Form, public TF_Processar_Retorno {
    Q_OBJECT
public:
    TF_Processar_Retorno_Host(Database& db, ResolveRetorno resolve, QWidget* parent = nullptr);

    // The contract.
    QString Edit2Text() const override;
    Query& Q_Retorno() override { return Q_Retorno_; }
    Query& Q_LocalizaPagamento() override { return Q_LocalizaPagamento_; }
    void setLabel8Caption(const QString& caption) override;
    void setB_processaEnabled(bool enabled) override;
    void Refresh() override;

    // The handlers (connected through the guard; called directly by the demo and the tests).
    void b_arquivoClick();
    void b_executarClick();
    void b_processaClick();

    // Fills the grid from Q_Retorno (after a reader ran, also one called straight from the menu).
    void mostraLinhas();

    QLineEdit* edtBanco = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label8 = nullptr;
    ui::SpeedButton* b_arquivo = nullptr;
    ui::SpeedButton* b_executar = nullptr;
    ui::SpeedButton* b_processa = nullptr;
    QTableWidget* grade = nullptr;
    ResumoAplicacao ultimoResumo;

private:
    QString ocorrencias(int banco, const QStringList& codigos);

    Database& db_;
    ResolveRetorno resolve_;
    Query Q_Retorno_;
    UpdateSQL Upd_Retorno_;
    Query Q_LocalizaPagamento_;
    Query Q_Banco_;
    Query Q_Ocorrencias_;
};

// For the headless demo: answers the remittance file the bank `codigoBanco` was sent
// through the bank simulator, in the layout of the reader that the bank table names for it (the
// first two items paid, the next scheduled, the next rejected, the rest paid), writes the return
// beside it (".RET"), reads it through that reader's entry point and the return form, applies it,
// and answers one line: "<path>: <n> linhas lidas, ...". A bank whose reader's layout the
// simulator does not answer gets no return: the line says so and has no "linhas lidas".
QString DemoRetorno(Database& db, int codigoBanco, const QString& arquivoRemessa, ResolveRetorno resolve);

}  // namespace kelto::host
