#pragma once
// The counts of a remittance file, kept by its writer while it writes and compared by the verifier
// with the file. One set per send, the password dialog's: the writer advances it in place as the
// records are handed on, so after a failure it tells how far the writing went. What each count
// holds is the bank's (the writer of each layout says); a count a bank's writer does not keep
// stays 0.
#include <QtGlobal>

namespace kelto {

struct ContadoresRemessa {
    int qtde_linhas = 0;
    int header_trailler = 0;
    int qtde_titulos = 0;
    qint64 valor_pagar = 0;      // cents
    qint64 total_pagamento = 0;  // cents
    // The writing stopped on a failure told on its own (a character a bank file cannot hold, a
    // full disk): the file is cut short, and its verification says so once.
    bool cortado = false;
};

}  // namespace kelto
