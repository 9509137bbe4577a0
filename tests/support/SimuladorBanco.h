#pragma once
// A simulation of the bank's side, for tests and the demo only: it turns the lines of a CNAB 240
// remittance into the return file the bank would send back. The file header's remittance code
// (143) becomes "2"; every payment record (segments A, J except J-52, O, N) gets the bank's
// answer: its occurrence codes at 231-240 and its effective date, and segment A its effective
// amount (163-177, the amount of 120-134). Every other record comes back as it went.
// It follows the FEBRABAN record positions, not the module's readers.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace kelto::simulacao {

enum class Desfecho { Pago, Agendado, Rejeitado };

struct RespostaBanco {
    Desfecho desfecho = Desfecho::Pago;
    QString ocorrencias;  // up to five two-character codes; empty: "00", "BD" or "AE" by desfecho
    QDate data;           // effective date; invalid: the date the simulator was given
};

// ordem: 1 for the first payment record of the file; referencia: its your-number field, trimmed.
using DecisaoBanco = std::function<RespostaBanco(int ordem, const QString& referencia)>;

QStringList SimulaRetornoCNAB240(const QStringList& remessa, const QDate& dataEfetiva, const DecisaoBanco& decide);

// Lines as the bank writes them: Windows-1252 (Latin-1 for what a remittance holds), CR LF.
void GravaArquivoBanco(const QString& caminho, const QStringList& linhas);
QStringList LeArquivoBanco(const QString& caminho);

}  // namespace kelto::simulacao
