#pragma once
// The generation procedure every generator follows: reopen the payment's items, validate them into
// the remittance log, stop with the log report when anything was logged, name the file, write
// the records, verify the file, and only when it passed record the counter, the file name and the
// new status. A generator configures it with its row of the generator table, its own checks and
// the records it renders; it keeps no state between runs.
#include "cnab240/ValidacaoCNAB240.h"
#include "remittance/ContextoRemessa.h"
#include "remittance/ItemArquivo.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <vector>

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// What a failure while the records are written does.
enum class FalhaEscrita {
    Propaga,           // at once: not verified, nothing updated
    FinalizaEPropaga,  // closing, verification and updates (if it passed) still run, then it propagates
    Ignorada,          // writing stops, the failure is told and marks the run failed; the verifier still runs
};

enum class AlcanceContador { ContaPagadora, TodasAsContas };

struct PerfilGerador {
    QString tag;                       // "/*PRG #7863*/"
    FalhaEscrita falha = FalhaEscrita::Propaga;
    AlcanceContador contador = AlcanceContador::TodasAsContas;
    QString extensao = QStringLiteral(".REM");
    QString sufixoSucesso = QStringLiteral(" gerado !");  // "Arquivo " + path + this
    bool limpaLogAntes = false;        // Banco Real and Unibanco empty the log before validating
    bool semDetalheNaoGrava = false;   // a file without detail records is neither written nor recorded
};

// The records of one file and the counters the verifier compares, as the generator computed them.
struct ConteudoRemessa {
    QStringList linhas;          // without line breaks
    double qtde_titulos = 0;
    double qtde_linhas = 0;
    double header_trailler = 0;
    qint64 valor_pagar = 0;      // cents
    qint64 total_pagamento = 0;  // cents
};

struct GeradorRemessa {
    PerfilGerador perfil;
    // The bank's own checks of one row (the settled title and the tax number are checked here).
    std::function<std::vector<ProblemaRemessa>(const ItemArquivo&, const ContextoRemessa&)> verifica;
    // The records: every item of the payment in the order of Q_Arquivo, and the payment form for
    // the generators that read more of its queries (the CNAB 240 batches).
    std::function<ConteudoRemessa(const ContextoRemessa&, const std::vector<ItemArquivo>&, TF_Enviar_Pagamento_Banco&)> monta;
};

// The workstation's clock for the file name and the generation date and time; tests fix it.
std::function<QDateTime()>& RelogioRemessa();

// The remittance text in Windows-1252, each record ended by CR LF. A character the code page
// cannot hold raises EConvertError (a bank file never gets a silent "?").
QByteArray CodificaRemessa(const QStringList& linhas);
QByteArray CodificaLinha(const QString& linha);

// The pure file name "PG" + day + month + the two-digit daily number (a larger number keeps all
// its digits).
QString NomeArquivoRemessa(const QDate& hoje, int numeroDiario);

// The directory with its closing separator.
QString DiretorioComSeparador(const QString& diretorio);

// Runs the whole procedure for the current payment of the list.
void ExecutaGeracao(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha, const GeradorRemessa& gerador);

}  // namespace kelto
