#pragma once
// A simulation of the bank's side, for tests and the demo only: it turns the lines of a CNAB 240
// remittance into the return file the bank would send back. The file header's remittance code
// (143) becomes "2"; every payment record (segments A, J except J-52, O, N) gets the bank's
// answer: its occurrence codes at 231-240 and its effective date, and segment A its effective
// amount (163-177, the amount of 120-134). Every other record comes back as it went.
// It follows the FEBRABAN record positions, or a bank's own where its layout moves them, not the
// module's readers.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kelto::simulacao {

enum class Desfecho { Pago, Agendado, Rejeitado };

struct RespostaBanco {
    Desfecho desfecho = Desfecho::Pago;
    QString ocorrencias;  // up to five two-character codes; empty: "00", "BD" or "AE" by desfecho
    QDate data;           // effective date; invalid: the date the simulator was given
};

// ordem: 1 for the first payment record of the file; referencia: its your-number field, trimmed.
using DecisaoBanco = std::function<RespostaBanco(int ordem, const QString& referencia)>;

// Where a bank's CNAB 240 records differ from FEBRABAN's:
// - Itau: segment O has its your number at 175-194 and its effective date at 137-144; segment N
//   its your number at 196-215 and one date, due and effective, at 100-107 for a GPS (018-019
//   "01"); a DARF ("02", "03") has its payment date at 128, a GARE ("05") at 147, a vehicle tax
//   ("07", "08") at 117.
// - Santander: segment I too (your number 136-155, one date at 128-135).
// - HSBC: segment A's your number at 074-089 and no effective date of its own (the scheduled date
//   094-101 stands, and so does its amount); only the first occurrence code is written.
// - Real: segment A keeps the scheduled date 094-101 and the amount of 120-134 as they went.
// Where a layout keeps the remittance's date, RespostaBanco::data is not used.
enum class LeiauteBanco { Febraban, Itau, Santander, HSBC, Real };

QStringList SimulaRetornoCNAB240(const QStringList& remessa, const QDate& dataEfetiva, const DecisaoBanco& decide,
                                 LeiauteBanco leiaute = LeiauteBanco::Febraban);

// The layout whose return the reader entry point `leitor` reads (the bank table's
// RETORNO_PAGAMENTO_ELETRONICO); nullopt for a reader of no CNAB 240 layout.
std::optional<LeiauteBanco> LeiauteDoLeitor(const QString& leitor);

// The bank's answer to `remessa` in the return layout that the reader entry point `leitor`
// reads: the CNAB 240 layouts above, and one row per other layout in SimulaRetorno's table.
// nullopt when no simulation answers for that reader.
std::optional<QStringList> SimulaRetorno(const QString& leitor, const QStringList& remessa, const QDate& dataEfetiva,
                                         const DecisaoBanco& decide);

// A record's positions as the layouts count them, from 1: `texto` written over a line from
// position `de` (the line grows with blanks to hold it), and the field from `de` to `ate`.
void poe(QString& linha, int de, const QString& texto);
QString campo(const QString& linha, int de, int ate);

// Lines as the bank writes them: Windows-1252 (Latin-1 for what a remittance holds), CR LF.
void GravaArquivoBanco(const QString& caminho, const QStringList& linhas);
QStringList LeArquivoBanco(const QString& caminho);

}  // namespace kelto::simulacao
