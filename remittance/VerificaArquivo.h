#pragma once
// The remittance file verifier: re-reads a file a generator has just written and checks it
// against the layout of the payment's bank (record lengths, file and batch headers, trailer,
// the counts the generator kept and the total amount). Pure: it takes the file's bytes and the
// counters and tells every failed check, in order, through `aviso`; it does not show dialogs
// and it never sets the failure flag back to 0.
//
// A header or trailer position that must be read as a number and holds something else raises
// EConvertError (the verification stops there; the caller records nothing).
#include "remittance/ContadoresRemessa.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>

namespace kelto {

// The messages, with their CR where the text breaks.
namespace MensagemVerificacao {
QString Linha(int n);             // L
QString HeaderArquivo();          // H1
QString HeaderLote();             // H2
QString HeaderArquivoLinha1();    // H3
QString FaltaTrailler();          // T1
QString Trailler(int n);          // T2
QString FaltandoLinhas();         // T3
QString QuantidadeTitulos();      // C1
QString QuantidadeLancamentos();  // C2
QString ValorTotal();             // V
}  // namespace MensagemVerificacao

// The record length a line must have: 0 when every record fails (no layout matches), -1 when
// the line is not tested (Citibank records other than "PAY" and "TRL").
int TamanhoRegistro(int banco, const QString& leiaute, const QByteArray& linha);

// The lines of a file without their line breaks (CR LF, LF or a lone CR end a line).
QList<QByteArray> LinhasArquivo(const QByteArray& conteudo);

// Runs the passes in order; returns true when every check passed.
bool VerificaRemessa(const QByteArray& conteudo, int banco, const QString& leiaute, const ContadoresRemessa& contadores,
                     const std::function<void(const QString&)>& aviso);
// The same reading the open file a block at a time, so that the whole file is never held; a
// failing read raises EInOutError.
bool VerificaRemessa(QIODevice& arquivo, int banco, const QString& leiaute, const ContadoresRemessa& contadores,
                     const std::function<void(const QString&)>& aviso);

}  // namespace kelto
