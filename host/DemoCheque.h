#pragma once
// For the headless demo: numbers and prints the unnumbered cheques of one account through the
// entry point ex_impressao_cheque_tovrena, driving the cheque form and its dialogs by their
// widgets' object names with a scripted seam. Every printed step goes into a file of its own in
// the given folder: the cheques, their backs and the text copies as the dot-matrix printer's
// bytes (the raw queue pointed at a file for each step), the issued-cheque list and the receipts
// as PDF. Only the platform is used, so the host can drive the module it loaded with dlopen.
#include "host/DemoEnvio.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kelto {

struct OpcoesChequeDemo {
    int banco = 0;
    QString agencia;
    int conta = 0;
    int primeiroNumero = 1;  // when the account proposes none (no cheque numbered yet)
    int primeiraCopia = 1;
    QString pasta;         // where the files go; the copies' "Cheque.txt" too
    bool semFila = false;  // no dot-matrix queue set, as on a fresh install
};

// The files a run wrote (empty when the step wrote none).
struct ArquivosChequeDemo {
    QString cheques, versos, copias, textoCopias, relacao, recibos;
};

// Returns one line per step and per dialog; `imprime` gets each line as it happens. The queue
// setting (KELTO_IMPRESSORA_MATRICIAL) and the working folder are put back at the end.
QStringList ImprimeChequesDemo(TEntradaFormulario ex_impressao_cheque_tovrena, const OpcoesChequeDemo& opcoes,
                               ArquivosChequeDemo* arquivos = nullptr, const std::function<void(const QString&)>& imprime = {});

}  // namespace kelto
