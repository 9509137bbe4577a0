#pragma once
// The generation procedure every generator follows: reopen the payment's items, validate them into
// the remittance log, stop with the log report when anything was logged, name the file, write
// the records, verify the file, and only when it passed record the counter, the file name and the
// new status. A generator configures it with its row of the generator table, its own checks and
// the records it renders; it keeps no state between runs. It knows no bank layout.
#include "remittance/ContadoresRemessa.h"
#include "remittance/ContextoRemessa.h"
#include "remittance/ItemArquivo.h"
#include "remittance/ItensArquivo.h"
#include "remittance/ProblemaRemessa.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// What a failure while the records are written does. Whatever the kind, the file is not whole:
// it is never verified, its working file goes and nothing is recorded.
enum class FalhaEscrita {
    Propaga,   // the failure goes on to the caller, saying the payment was not sent
    Ignorada,  // the failure is told, saying the payment was not sent, and the send ends there
};

enum class AlcanceContador { ContaPagadora, TodasAsContas };

struct PerfilGerador {
    QString tag;  // "/*PRG #7863*/"
    FalhaEscrita falha = FalhaEscrita::Propaga;
    AlcanceContador contador = AlcanceContador::TodasAsContas;
    QString extensao = QStringLiteral(".REM");
    QString sufixoSucesso = QStringLiteral(" gerado !");  // "Arquivo " + path + this, translated when shown
    bool limpaLogAntes = false;                           // Banco Real and Unibanco empty the log before validating
    bool semDetalheNaoGrava = false;                      // a file that gets no detail record is removed and nothing is recorded
};

// The remittance file while a generator writes it. Each record is encoded and handed to the
// device at once, whole; a file device takes them to disk in blocks, and whatever it holds when
// the generator ends reaches the disk by Termina (or, after a failure, when the file is closed).
// The generator advances the counters as it writes; the verifier compares them, also after a
// failure.
class SaidaRemessa {
public:
    SaidaRemessa(QIODevice& dispositivo, QString caminho, ContadoresRemessa& contadores);

    // One record, without its line break. A character a bank file cannot hold raises
    // EConvertError before anything of the record is written; a failing write raises EInOutError.
    void Grava(const QString& linha);
    // Every record written reaches the file: a failure raises EInOutError as a failing write does.
    void Termina();

    ContadoresRemessa& contadores;  // the password dialog's, which the verifier reads

private:
    [[noreturn]] void Falhou() const;

    QIODevice& dispositivo_;
    QString caminho_;
    QByteArray registro_;
};

// The checks of a payment as a whole, for what no row tells alone (the size of a batch): a fresh
// one for every run sees each row after the row's own checks, then says what it found, which
// goes to the remittance log as the rows' problems do.
class VerificacaoPagamento {
public:
    virtual ~VerificacaoPagamento() = default;
    virtual void Linha(const ItemArquivo& item, const ContextoRemessa& ctx) = 0;
    virtual std::vector<ProblemaRemessa> Fim(TF_Enviar_Pagamento_Banco& lista, const ContextoRemessa& ctx) = 0;
};

struct GeradorRemessa {
    PerfilGerador perfil;
    // The bank's own checks of one row (the settled title and the tax number are checked here).
    std::function<std::vector<ProblemaRemessa>(const ItemArquivo&, const ContextoRemessa&)> verifica;
    // The checks of the whole payment, one per run (null: none).
    std::function<std::unique_ptr<VerificacaoPagamento>()> verificaPagamento;
    // Writes the records to the file as it renders them: every item of the payment in the order of
    // Q_Arquivo (read a row at a time, as often as it goes over them), and the payment form for
    // the generators that read more of its queries (the CNAB 240 batches).
    std::function<void(const ContextoRemessa&, const ItensArquivo&, TF_Enviar_Pagamento_Banco&, SaidaRemessa&)> monta;
};

// The workstation's clock for the file name and the generation date and time; tests fix it.
std::function<QDateTime()>& RelogioRemessa();

// The device the records are written to: over the descriptor that created the remittance file
// under its working name (`trabalho`), which is never opened again by name. Tests put a device
// here that fails after some writes.
std::function<std::unique_ptr<QIODevice>(int descritor, const QString& trabalho)>& AberturaRemessa();

// Makes the written file durable before anything records it: its data, through its descriptor,
// and its folder's entries reach the disk (EInOutError naming `caminho`, the payment file, when
// the system cannot). Tests put a failing one here.
std::function<void(int descritor, const QString& caminho)>& SincronizacaoRemessa();

// A send writes its file under a working name beside the payment file's, which it takes once the
// transaction that records the send commits (remittance/ArquivoTrabalho.h). What sends that ended
// on the way left in `diretorio` is settled here by the working file's rules. Run before each
// send and when the payment list opens (for every account's folder).
void NomeiaArquivosPendentes(const QString& diretorio);
void NomeiaArquivosPendentesDasContas();

// The steps of a send, each told as it ends: the items read, validated (the log looked at too),
// the file written, made durable, verified, the send recorded (told as the transaction that keeps
// it commits, before the file takes its name; inside the host's transaction, at the host's
// commit). The benchmark times them; nothing is told where no one listens.
enum class EtapaRemessa { Inicio, Itens, Validacao, Gravacao, Sincronizacao, Verificacao, Registro };
std::function<void(EtapaRemessa)>& EtapasRemessa();

// The remittance text in Windows-1252, each record ended by CR LF. A character the code page
// cannot hold, or a control character (below 0x20, 0x7F), raises EConvertError naming it: a bank
// file never gets a silent "?" nor a byte that breaks its records.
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
