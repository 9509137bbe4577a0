#pragma once
// The host program's return-processing form: the clerk picks the bank (among the banks whose
// reader the module has) and the return file (the dialog opens in the bank's return folder), the
// form calls the bank's reader entry point by name, shows the rows in the clerk's words with the
// descriptions of their occurrence codes and the counts and sums of paid, scheduled and rejected
// rows, and "&Processa Retorno" (enabled only while there are rows to apply) applies them. Esc
// closes it. Its texts are the host's, in the host's language. The readers see it only through
// the module's TF_Processar_Retorno contract.
#include "frame/EntradasModulo.h"
#include "host/AplicaRetorno.h"
#include "host/TextosHost.h"
#include "platform/core/Excecoes.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "returns/TF_Processar_Retorno.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace kelto::host {

// Finds a reader entry point of the loaded module by its exported name (dlsym); null when none.
using ResolveRetorno = std::function<TProcessarRetorno(const QString& nome)>;

// The counts and sums of a reading, by what applying would make of each row.
struct TotaisRetorno {
    int pagos = 0, agendados = 0, rejeitados = 0, semEfeito = 0, naoEnviados = 0;
    int jaAplicados = 0;  // applied by an earlier application of the file: nothing left to do
    double valorPago = 0, valorAgendado = 0, valorRejeitado = 0;
    int aAplicar() const { return pagos + agendados + rejeitados; }
};

class TF_Processar_Retorno_Host : public ui::Form, public TF_Processar_Retorno {
    Q_OBJECT
public:
    TF_Processar_Retorno_Host(Database& db, ResolveRetorno resolve, QWidget* parent = nullptr, Idioma idioma = IdiomaHost());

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

    // Chooses the bank by its code; false when it is not among the banks with a reader.
    bool setBanco(int codigo);
    // The chosen bank's code; 0 when none is chosen.
    int banco() const;
    // Chooses the first bank whose reader is the given entry point (a reader's own menu item);
    // when no bank in use has it, none stays chosen and it answers false.
    bool setBancoDoLeitor(const QString& leitor);

    // Before a reader runs: a bank is chosen, the file is named, exists, can be read and is not
    // empty; otherwise says which and raises the silent abort. Clears the rows and totals of an
    // earlier reading first, so that a refused file shows none of them.
    void preparaLeitura();
    // After a reader ran (from the form or from a reader's own menu item): the rows, the totals
    // and the button, which is on only when the reader allowed it and there are rows to apply.
    void mostraLinhas();
    // After a reader failed: the rows read before stay visible, nothing can be applied. A file
    // the reader refused or could not convert is told in words, naming the file and the bank;
    // any other exception passes on.
    [[noreturn]] void leituraFalhou();

    // The text of a reader's refusal of a file it could not read (a field that is not a number
    // where the layout wants one, as an empty or foreign file gives).
    QString arquivoIlegivel() const;

    QComboBox* cbBanco = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* lblTotais = nullptr;
    ui::SpeedButton* b_arquivo = nullptr;
    ui::SpeedButton* b_executar = nullptr;
    ui::SpeedButton* b_processa = nullptr;
    ui::SpeedButton* b_fechar = nullptr;
    QTableWidget* grade = nullptr;
    ResumoAplicacao ultimoResumo;
    TotaisRetorno totais;

private:
    QString texto(std::string_view chave) const { return TextoHost(chave, idioma_); }
    QString ocorrencias(int banco, const QStringList& codigos);
    QString leitorDoBanco(int banco);
    void carregaBancos();
    void atualizaBotao();
    void limpaLeitura();
    [[noreturn]] void recusaLeitura(const Exception& e);

    Idioma idioma_;
    Database& db_;
    ResolveRetorno resolve_;
    Query Q_Retorno_;
    UpdateSQL Upd_Retorno_;
    Query Q_LocalizaPagamento_;
    Query Q_Banco_;
    Query Q_Ocorrencias_;
    bool leitorHabilita_ = false;
    int bancoLido_ = 0;  // the bank the rows shown were read for
};

// "1.567,80": an amount as the clerks read it, whatever the language.
QString FormataValor(double valor);

// For the headless demo: answers the remittance file the bank `codigoBanco` was sent
// through the bank simulator, in the layout of the reader that the bank table names for it (the
// first two items paid, the next scheduled, the next rejected, the rest paid), writes the return
// beside it (".RET"), reads it through that reader's entry point and the return form, applies it
// through the form's "&Processa Retorno", and answers one line: "<path>: <n> linhas lidas, ...".
// A bank whose reader's layout the simulator does not answer gets no return: the line says so
// and has no "linhas lidas".
QString DemoRetorno(Database& db, int codigoBanco, const QString& arquivoRemessa, ResolveRetorno resolve);

}  // namespace kelto::host
