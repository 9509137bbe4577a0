#pragma once
// Duplicatas for the titles the host's invoice form selected, in two customer firms' layouts.
// QuillStone writes them as text with printer control characters into "Dup.txt" in the working
// directory and hands that file's bytes to the printer queue; Velmorada prints each one as a job
// of its own on the form's RDprint. Both refuse a printer queue that cannot take the job before
// anything is marked, turn a title from 'G' to 'I' (situacao_duplicata) only once its job was
// handed to the queue, and leave the commit to the host connection's mode. A Velmorada title
// whose printer dialog was cancelled prints nothing and stays 'G'.
#include "printing/TF_Nota_Faturada.h"

#include <QStringList>

namespace kelto {

void ImpressaoDuplicataQuillStone(TF_Nota_Faturada*& F_Nota);
void ImpressaoDuplicataVelmorada(TF_Nota_Faturada*& F_Nota);

// The digits of S, 14 (CNPJ) or 11 (CPF) of them with leading zeros, masked 99.999.999/9999-99
// or 999.999.999-99; S receives the masked text too. EConvertError when S has no digit.
QString MascaraCNPJ(QString& S);
QString MascaraCPF(QString& S);

namespace duplicata {
// The statement the Velmorada printer gives Q_Impressao_Duplicata.
const QStringList& SqlDuplicataVelmorada();
}  // namespace duplicata

}  // namespace kelto
