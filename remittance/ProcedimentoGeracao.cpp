#include "remittance/ProcedimentoGeracao.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/core/Windows1252.h"
#include "platform/data/Database.h"
#include "platform/data/Param.h"
#include "platform/data/StatementLog.h"
#include "platform/data/Strings.h"
#include "platform/sqlite/Connection.h"
#include "platform/sqlite/UnidadeTrabalho.h"
#include "platform/ui/Dialogs.h"
#include "remittance/ArquivoTrabalho.h"
#include "remittance/LeituraRemessa.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "remittance/U_Relatorio_Log_Remessa_Pagfor.h"
#include "shared/U_RotinasSistema.h"
#include "shared/U_RotinasTexto.h"
#include "shared/U_Datamodule_Library.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QFileDevice>
#include <cerrno>
#include <cstring>
#include <exception>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelto {

std::function<QDateTime()>& RelogioRemessa()
{
    static std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };
    return relogio;
}

std::function<void(EtapaRemessa)>& EtapasRemessa()
{
    static std::function<void(EtapaRemessa)> etapas;
    return etapas;
}

namespace {

void Etapa(EtapaRemessa e)
{
    if (const auto& f = EtapasRemessa()) f(e);
}

std::unique_ptr<Query> NovaQuery(const QStringList& sql)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL = sql;
    return q;
}

int Chave(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toInt() : 0; }

// Step (c): the log report, the message and the silent abort.
[[noreturn]] void MostraLogECancela(TF_Enviar_Pagamento_Banco& lista, const PagamentoRemessa& pagamento)
{
    try {
        auto relatorio = std::make_unique<TF_Relatorio_Log_Remessa_Pagfor>();
        F_Relatorio_Log_Remessa_Pagfor = relatorio.get();
        relatorio->QRLabel2().text = Traduz("Empresa: ") + pagamento.RAZAO_SOCIAL_EMPRESA;
        relatorio->QRLabel3().text = Traduz("Data Pagamento: ") + DateToStr(ToTDateTime(pagamento.DATA_PAGAMENTO));
        relatorio->QRLabel11().text = Traduz("Número Pagamento: ") + FloatToStr(double(pagamento.SEQUENCIAL_PAGAMENTO));
        relatorio->Q_Relatorio.Close();
        relatorio->Q_Relatorio.Open();
        ui::dialogs().preview(*relatorio);
    } catch (const Exception&) {
        // the report is freed; the send is refused all the same
    }
    F_Relatorio_Log_Remessa_Pagfor = nullptr;
    ui::MessageDlg(Traduz("Envio do arquivo cancelado !"), ui::MsgKind::Information, ui::mbOKOnly);
    Abort();
}

// A payment that gives the file no detail record is not sent: the clerk is told why, as a
// refused send is, and nothing of the send is recorded.
[[noreturn]] void RecusaSemRegistro(const PagamentoRemessa& pagamento, bool semItens)
{
    const QString numero = FloatToStr(double(pagamento.SEQUENCIAL_PAGAMENTO));
    const QString motivo =
        semItens ? Traduz("O pagamento %1 não tem itens: nenhum registro pôde ser gravado no arquivo de remessa.").arg(numero)
                 : Traduz("Nenhum registro do pagamento %1 pôde ser gravado no arquivo de remessa: nenhum item pertence a um "
                          "lote do leiaute do banco. Verifique a finalidade e a modalidade de pagamento dos itens.")
                       .arg(numero);
    ui::MessageDlg(motivo, ui::MsgKind::Error, ui::mbOKOnly);
    ui::MessageDlg(Traduz("Envio do arquivo cancelado !"), ui::MsgKind::Information, ui::mbOKOnly);
    Abort();
}

// The statements of validation read the database in one go: in autocommit every one of them
// (a few per item) would begin and end a read of its own, which costs more than the statement.
// A problem is logged outside it: the log commits at once, and a write cannot follow
// a read that another workstation's commit has made stale. The next item takes the read again.
// Inside a transaction of the host's nothing is done: its statements are one read already. A
// failure undoes whatever the read holds that was not committed, so nothing stays open.
class LeituraValidacao {
public:
    explicit LeituraValidacao(sql::Connection* c) : c_(c) { Garante(); }
    ~LeituraValidacao()
    {
        if (!propria_ || !c_->inTransaction()) return;
        try {
            c_->execScript(QStringLiteral("ROLLBACK TO kelto_validacao; RELEASE kelto_validacao"));
        } catch (...) {
            // the connection is gone: it holds no read of this run
        }
    }
    LeituraValidacao(const LeituraValidacao&) = delete;
    LeituraValidacao& operator=(const LeituraValidacao&) = delete;

    // Before each item.
    void Garante()
    {
        if (!c_ || c_->inTransaction()) return;
        c_->execScript(QStringLiteral("SAVEPOINT kelto_validacao"));
        propria_ = true;
    }
    // Before a write, and at the end.
    void Libera()
    {
        if (!propria_) return;
        propria_ = false;
        if (c_->inTransaction()) c_->execScript(QStringLiteral("RELEASE kelto_validacao"));
    }

private:
    sql::Connection* c_;
    bool propria_ = false;
};

sql::Connection* ConexaoRemessa()
{
    Database* banco = Database::Find(QStringLiteral("Data_Base"));
    return banco && banco->Connected() ? &banco->connection() : nullptr;
}

// The settled-title check, run for every title row: its statement prepared once for the whole
// validation and run again for each title with the title bound, as a query of the data layer
// runs it (and recorded as that records it), without a data set opened and closed each time.
class TituloLiquidado {
public:
    TituloLiquidado(sql::Connection& c, const QStringList& linhas) : c_(c)
    {
        Strings sql;
        sql = linhas;
        texto_ = sql.Text();
        motor_ = ParseSqlParams(texto_).engineText;
    }
    // True, with the row's two columns, when the title is settled.
    bool Le(qint64 sequencial, double& titulo, double& fornecedor)
    {
        StatementLog::Record(texto_);
        if (!st_) st_ = c_.prepare(motor_);
        st_->bind(1, QVariant(sequencial));
        const bool achou = st_->step();
        if (achou) {
            titulo = st_->column(0).toDouble();
            fornecedor = st_->column(1).toDouble();
        }
        st_->reset();  // nothing left open before the log is written or the read released
        return achou;
    }

private:
    sql::Connection& c_;
    QString texto_, motor_;
    std::unique_ptr<sql::Statement> st_;
};

// The problems it logged.
int Valida(const GeradorRemessa& g, TF_Enviar_Pagamento_Banco& lista, TF_Enviar_Pagamento_Banco_Senha& senha,
           const ContextoRemessa& ctx, const ItensArquivo& itens)
{
    int registrados = 0;
    sql::Connection* conexao = ConexaoRemessa();
    LeituraValidacao leitura(conexao);
    const std::unique_ptr<VerificacaoPagamento> pagamento = g.verificaPagamento ? g.verificaPagamento() : nullptr;
    const QString& tag = g.perfil.tag;
    const int validarDocumento = Chave(LeConfiguracao(QStringLiteral("validar_cnpj_cpf")));
    std::unique_ptr<Query> liquidado, pessoa;
    std::unique_ptr<TituloLiquidado> titulo;
    const QStringList sqlLiquidado{
        QStringLiteral("SELECT %1 sequencial_titulo_pagar, codigo_fornecedor from kelto_fin.Titulo_Pagar ").arg(tag),
        QStringLiteral("  where sequencial_titulo_pagar = :sequencial"), QStringLiteral("    and data_baixa is not null")};
    // A supplier's kind as this read of the database holds it: the items of one supplier ask for
    // the same row, which cannot change within the read. A new read asks again.
    QHash<qint64, bool> fisicas;
    auto registra = [&](double sequencial, double codigo, const QString& mensagem) {
        leitura.Libera();
        fisicas.clear();
        senha.Gravar_Log_Remessa(sequencial, codigo, mensagem);
        ++registrados;
    };
    itens.ParaCada([&](const ItemArquivo& item) {
        leitura.Garante();
        if (item.TIPO == QLatin1String("D")) {
            double sequencialLiquidado = 0, fornecedorLiquidado = 0;
            if (conexao) {
                if (!titulo) titulo = std::make_unique<TituloLiquidado>(*conexao, sqlLiquidado);
                if (titulo->Le(item.SEQUENCIAL_TITULO_PAGAR, sequencialLiquidado, fornecedorLiquidado))
                    registra(sequencialLiquidado, fornecedorLiquidado, Traduz("Título já está liquidado!"));
            } else {
                if (!liquidado) liquidado = NovaQuery(sqlLiquidado);
                liquidado->Close();
                liquidado->ParamByName(QStringLiteral("sequencial")).setAsInteger(item.SEQUENCIAL_TITULO_PAGAR);
                liquidado->Open();
                if (!liquidado->IsEmpty())
                    registra(liquidado->FieldByName(QStringLiteral("sequencial_titulo_pagar")).AsFloat(),
                             liquidado->FieldByName(QStringLiteral("codigo_fornecedor")).AsFloat(),
                             Traduz("Título já está liquidado!"));
            }
            if (validarDocumento == 1) {
                auto lida = fisicas.constFind(item.CODIGO_FORNECEDOR);
                if (lida == fisicas.constEnd()) {
                    if (!pessoa)
                        pessoa = NovaQuery({QStringLiteral("SELECT %1 tipo_pessoa from kelto_mat.fornecedor ").arg(tag),
                                            QStringLiteral(" where codigo_fornecedor = :codigo")});
                    pessoa->Close();
                    pessoa->ParamByName(QStringLiteral("codigo")).setAsInteger(item.CODIGO_FORNECEDOR);
                    pessoa->Open();
                    lida = fisicas.insert(item.CODIGO_FORNECEDOR,
                                          !pessoa->IsEmpty()
                                              && pessoa->FieldByName(QStringLiteral("tipo_pessoa")).AsString()
                                                     == QLatin1String("F"));
                }
                const bool fisica = lida.value();
                if (fisica) {
                    senha.CheckCPF1.setNumero(item.CGC_FORNECEDOR);
                    if (!senha.CheckCPF1.Valido())
                        registra(double(item.SEQUENCIAL_TITULO_PAGAR), double(item.CODIGO_FORNECEDOR),
                                 Traduz("CPF %1 está inválido!").arg(item.CGC_FORNECEDOR));
                } else {
                    senha.CheckCGC1.setNumero(item.CGC_FORNECEDOR);
                    if (!senha.CheckCGC1.Valido())
                        registra(double(item.SEQUENCIAL_TITULO_PAGAR), double(item.CODIGO_FORNECEDOR),
                                 Traduz("CNPJ %1 está inválido!").arg(item.CGC_FORNECEDOR));
                }
            }
        }
        if (g.verifica)
            for (const ProblemaRemessa& p : g.verifica(item, ctx)) registra(double(p.Sequencial), double(p.Codigo), p.Mensagem);
        if (pagamento) pagamento->Linha(item, ctx);
    });
    if (pagamento) {
        leitura.Garante();
        for (const ProblemaRemessa& p : pagamento->Fim(lista, ctx)) registra(double(p.Sequencial), double(p.Codigo), p.Mensagem);
    }
    leitura.Libera();
    return registrados;
}

enum class Registro { Feito, JaEnviado };

// The three updates of a send are one unit: all or none. Outside a transaction of the host's it
// is a transaction of its own, taken with the write lock at once (another workstation waits for
// it under the busy timeout); inside one, a savepoint that the host's commit settles.
// `fim` is told how the transaction that keeps them ends.
Registro Atualiza(const PerfilGerador& perfil, const PagamentoRemessa& pagamento, const QString& nomePuro,
                  std::function<void(bool)> fim)
{
    Database* banco = Database::Find(QStringLiteral("Data_Base"));
    if (!banco) throw EDatabaseError(Traduz("Banco de dados \"Data_Base\" não encontrado."));
    sql::UnidadeTrabalho unidade(banco->connection(), QStringLiteral("kelto_envio"));

    QStringList contador{QStringLiteral("UPDATE %1 KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO ").arg(perfil.tag),
                         QStringLiteral("   SET SEQUENCIAL_PAGA_ELETRONICO = NVL(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 ")};
    if (perfil.contador == AlcanceContador::ContaPagadora)
        contador << QStringLiteral(" WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL");
    auto q1 = NovaQuery(contador);
    if (perfil.contador == AlcanceContador::ContaPagadora)
        q1->ParamByName(QStringLiteral("SEQUENCIAL")).setAsInteger(pagamento.SEQUENCIAL_CONTA_CORRENTE);
    q1->ExecSQL();

    auto q2 = NovaQuery({QStringLiteral("UPDATE %1 KELTO_FIN.PAGAMENTO_ELETRONICO ").arg(perfil.tag),
                         QStringLiteral("   SET NOME_ARQUIVO = :nome_arquivo_puro "),
                         QStringLiteral("WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento ")});
    q2->ParamByName(QStringLiteral("nome_arquivo_puro")).setAsString(nomePuro);
    q2->ParamByName(QStringLiteral("sequencial_pagamento")).setAsInteger(pagamento.SEQUENCIAL_PAGAMENTO);
    q2->ExecSQL();

    // Only a payment still approved becomes sent: another workstation may have sent it since this
    // one read it, and then nothing of this send is kept.
    auto q3 = NovaQuery(
        {QStringLiteral("UPDATE %1 KELTO_FIN.PAGAMENTO_ELETRONICO ").arg(perfil.tag), QStringLiteral("   SET SITUACAO = 'E' "),
         QStringLiteral(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento"), QStringLiteral("   AND SITUACAO = 'A'")});
    q3->ParamByName(QStringLiteral("sequencial_pagamento")).setAsInteger(pagamento.SEQUENCIAL_PAGAMENTO);
    q3->ExecSQL();
    if (q3->RowsAffected() != 1) return Registro::JaEnviado;

    unidade.Confirma(std::move(fim));
    return Registro::Feito;
}

// The same for a database that cannot take the write (its disk full or failing, its file not
// writable): the engine's own text is not for the clerk. Empty for any other error, which the
// error display tells with the database's own friendly text. Its kind, not its text, says what
// failed (a trigger's own message may hold any word).
QString DescreveErroBanco(const EDatabaseError& e)
{
    if (dynamic_cast<const EDatabaseFull*>(&e)) return Traduz("o disco do banco de dados está cheio");
    if (dynamic_cast<const EDatabaseIOError*>(&e)) return Traduz("erro de leitura ou gravação no disco do banco de dados");
    if (dynamic_cast<const EDatabaseReadOnly*>(&e) || dynamic_cast<const EDatabaseCannotOpen*>(&e))
        return Traduz("o banco de dados não permite gravação");
    return {};
}

// The remittance file's device over its descriptor: records gathered in blocks and handed to the
// system by write(2), whose error is kept to be told in words.
class DescritorRemessa : public QIODevice {
public:
    explicit DescritorRemessa(int fd) : fd_(fd) { bloco_.reserve(kBloco); }
    ~DescritorRemessa() override
    {
        if (isOpen()) close();
    }
    bool open(OpenMode modo) override { return QIODevice::open(modo | QIODevice::Unbuffered); }
    void close() override
    {
        if (erro_ == 0) Descarrega();
        QIODevice::close();
    }
    bool Descarrega()
    {
        const bool ok = Escreve(bloco_.constData(), bloco_.size());
        bloco_.clear();
        return ok;
    }
    int Erro() const { return erro_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dados, qint64 tamanho) override
    {
        if (bloco_.size() + tamanho > kBloco && !Descarrega()) return -1;
        if (tamanho >= kBloco) return Escreve(dados, tamanho) ? tamanho : -1;
        bloco_.append(dados, tamanho);
        return tamanho;
    }

private:
    static constexpr qsizetype kBloco = 64 * 1024;
    bool Escreve(const char* dados, qint64 tamanho)
    {
        while (tamanho > 0) {
            const ssize_t n = ::write(fd_, dados, std::size_t(tamanho));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                erro_ = n < 0 ? errno : EIO;
                setErrorString(DescreveErro(erro_));
                return false;
            }
            dados += n;
            tamanho -= n;
        }
        return true;
    }
    int fd_;
    int erro_ = 0;
    QByteArray bloco_;
};

// The path as written: only the file-name part upper-cased.
QString CaminhoGravado(const QString& caminho)
{
    const int barra = int(caminho.lastIndexOf(QLatin1Char('/')));
    return caminho.left(barra + 1) + UpperCase(caminho.mid(barra + 1));
}

}  // namespace

std::function<std::unique_ptr<QIODevice>(int, const QString&)>& AberturaRemessa()
{
    static std::function<std::unique_ptr<QIODevice>(int, const QString&)> abre = [](int fd, const QString&) {
        // Through the descriptor that created the file: nothing put in its name since is followed.
        auto d = std::make_unique<DescritorRemessa>(fd);
        d->open(QIODevice::WriteOnly);
        return std::unique_ptr<QIODevice>(std::move(d));
    };
    return abre;
}

std::function<void(int, const QString&)>& SincronizacaoRemessa()
{
    static std::function<void(int, const QString&)> sincroniza = [](int fd, const QString& caminho) {
        int erro = ::fsync(fd) == 0 ? 0 : errno;
        if (erro == 0) erro = SincronizaPasta(QFileInfo(caminho).absolutePath());
        if (erro != 0) throw EInOutError(Traduz("Falha ao gravar o arquivo %1: %2").arg(caminho, DescreveErro(erro)));
    };
    return sincroniza;
}

SaidaRemessa::SaidaRemessa(QIODevice& dispositivo, QString caminho, ContadoresRemessa& contadores)
    : contadores(contadores), dispositivo_(dispositivo), caminho_(std::move(caminho))
{}

namespace {

// The record and its CR LF into b, whose room is kept from one record to the next. A character
// a bank file cannot hold refuses the record, named in the message.
void CodificaEm(QByteArray& b, const QString& linha)
{
    const qsizetype n = linha.size();
    if (b.size() != n + 2) b.resize(n + 2);
    char* d = b.data();
    const qsizetype recusado = CodificaWindows1252(linha, d, ConteudoWindows1252::ArquivoBanco);
    if (recusado >= 0)
        throw EConvertError(
            Traduz("O caractere \"%1\" não pode ser gravado no arquivo de remessa.").arg(NomeCaractere(linha, recusado)));
    d[n] = '\r';
    d[n + 1] = '\n';
}

}  // namespace

void SaidaRemessa::Grava(const QString& linha)
{
    CodificaEm(registro_, linha);
    if (dispositivo_.write(registro_) != registro_.size()) Falhou();
}

void SaidaRemessa::Termina()
{
    if (auto* descritor = dynamic_cast<DescritorRemessa*>(&dispositivo_)) {
        if (!descritor->Descarrega()) Falhou();
        return;
    }
    auto* arquivo = qobject_cast<QFileDevice*>(&dispositivo_);
    if (arquivo && !arquivo->flush()) Falhou();
}

void SaidaRemessa::Falhou() const
{
    throw EInOutError(Traduz("Falha ao gravar o arquivo %1: %2").arg(caminho_, dispositivo_.errorString()));
}

QByteArray CodificaLinha(const QString& linha)
{
    QByteArray b;
    CodificaEm(b, linha);
    return b;
}

QByteArray CodificaRemessa(const QStringList& linhas)
{
    QByteArray b;
    for (const QString& l : linhas) b += CodificaLinha(l);
    return b;
}

QString NomeArquivoRemessa(const QDate& hoje, int numeroDiario)
{
    const QString data = FormatDateTime(QStringLiteral("dd/mm/yyyy"), ToTDateTime(hoje));
    return QStringLiteral("PG") + data.mid(0, 2) + data.mid(3, 2) + RetZero(QString::number(numeroDiario), 2);
}

QString DiretorioComSeparador(const QString& diretorio)
{
    if (diretorio.isEmpty() || diretorio.endsWith(QLatin1Char('/')) || diretorio.endsWith(QDir::separator())) return diretorio;
    return diretorio + QLatin1Char('/');
}

// Working files left by a send that ended before its file had its name (a workstation that died,
// a disk or a database that failed on the way), by the working file's rules. Nothing is decided
// inside a transaction of the host's: it reads the database as it was when it began, and a send
// of another workstation may have been recorded since.
void NomeiaArquivosPendentes(const QString& diretorio)
{
    sql::Connection* conexao = ConexaoRemessa();
    if (!conexao || conexao->inTransaction()) return;
    std::unique_ptr<Query> q;
    ArrumaPasta(diretorio, [&q](qint64 pagamento, const QString& nomePuro) {
        if (!q)
            q = NovaQuery({QStringLiteral("SELECT SITUACAO, NOME_ARQUIVO FROM KELTO_FIN.PAGAMENTO_ELETRONICO"),
                           QStringLiteral(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento")});
        q->Close();
        q->ParamByName(QStringLiteral("sequencial_pagamento")).setAsInteger(pagamento);
        q->Open();
        const bool enviado = !q->IsEmpty() && q->FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("E")
                             && q->FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString() == nomePuro;
        q->Close();
        return enviado;
    });
}

void NomeiaArquivosPendentesDasContas()
{
    if (!ConexaoRemessa()) return;
    auto q =
        NovaQuery({QStringLiteral("SELECT DISTINCT DIRETORIO_ARQUIVO_REMESSA FROM KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO")});
    q->Open();
    QStringList pastas;
    for (; !q->Eof(); q->Next()) pastas << q->FieldByName(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA")).AsString();
    q->Close();
    for (const QString& p : pastas) NomeiaArquivosPendentes(DiretorioComSeparador(p));
}

namespace {

// One send: the steps of the procedure in order, each a method. A step lets the next one run
// (true) or ends the send with the clerk told why (false); a refusal the procedure ends silently
// raises the abort, and a failure passed on to the caller says that the payment was not sent.
// The run holds what the send knows; the password dialog's members of the send (the file's path,
// its counts, the failure flag) are views of it, set as each step ends and never read back.
class EnvioRemessa {
public:
    EnvioRemessa(TF_Enviar_Pagamento_Banco& lista, TF_Enviar_Pagamento_Banco_Senha& senha, const GeradorRemessa& g)
        : lista_(lista), senha_(senha), g_(g), perfil_(g.perfil)
    {}
    ~EnvioRemessa() { Mostra(); }
    EnvioRemessa(const EnvioRemessa&) = delete;
    EnvioRemessa& operator=(const EnvioRemessa&) = delete;

    bool LeItens();
    bool Valida();
    bool Nomeia();
    bool CriaArquivo();
    bool Grava();
    bool Sincroniza();
    bool Verifica();
    bool Registra();
    bool Anuncia();

private:
    void Mostra()
    {
        senha_.arquivo_remessa = arquivo_;
        senha_.contadores = contadores_;
        senha_.erro_arquivo = erro_;
    }
    void Passou(EtapaRemessa e)
    {
        Mostra();
        Etapa(e);
    }
    QString ComAviso(const QString& motivo) const { return motivo + QLatin1Char('\n') + naoEnviado_; }
    [[noreturn]] void Relanca(std::exception_ptr p) const;
    [[noreturn]] void Recusa(const QString& motivo) const;
    void OutroNome(bool marcaTomada);
    bool FalhouAEscrita();

    TF_Enviar_Pagamento_Banco& lista_;
    TF_Enviar_Pagamento_Banco_Senha& senha_;
    const GeradorRemessa& g_;
    const PerfilGerador& perfil_;

    ContextoRemessa ctx_;
    std::optional<ItensArquivo> itens_;
    QString caminho_;   // the payment file's
    QString nomePuro_;  // the name recorded: as written on disk (a name typed is upper-cased there)
    QString numero_, naoEnviado_;
    std::shared_ptr<ArquivoTrabalho> trabalho_;
    std::exception_ptr falha_;
    QString textoFalha_;
    bool doHost_ = false;

    QString arquivo_;
    ContadoresRemessa contadores_;
    int erro_ = 0;
};

void EnvioRemessa::Relanca(std::exception_ptr p) const
{
    try {
        std::rethrow_exception(p);
    } catch (const EAbort&) {
        throw;
    } catch (const EInOutError& e) {
        throw EInOutError(ComAviso(e.Message()));
    } catch (const EConvertError& e) {
        throw EConvertError(ComAviso(e.Message()));
    }
}

void EnvioRemessa::Recusa(const QString& motivo) const
{
    ui::MessageDlg(ComAviso(motivo), ui::MsgKind::Error, ui::mbOKOnly);
    Abort();
}

// (a) The payment, its account's parameters and its items, read once.
bool EnvioRemessa::LeItens()
{
    ctx_.pagamento = LePagamento(lista_.Q_Pagamento);
    ctx_.geracao = RelogioRemessa()();
    if (!lista_.Q_Parametro.Active()) {
        lista_.Q_Parametro.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            .setAsFloat(double(ctx_.pagamento.SEQUENCIAL_CONTA_CORRENTE));
        lista_.Q_Parametro.Open();
    }
    ctx_.parametro = LeParametro(lista_.Q_Parametro);
    numero_ = FloatToStr(double(ctx_.pagamento.SEQUENCIAL_PAGAMENTO));
    naoEnviado_ = Traduz("O pagamento %1 não foi enviado.").arg(numero_);

    lista_.Q_Arquivo.Close();
    lista_.Q_Arquivo.SQL.setText(lista_.select_arquivo.isEmpty() ? lista_.Q_Arquivo.SQL.Text() : lista_.select_arquivo);
    lista_.Q_Arquivo.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).setAsFloat(double(ctx_.pagamento.SEQUENCIAL_PAGAMENTO));
    lista_.Q_Arquivo.ParamByName(QStringLiteral("DATA_PAGAMENTO")).setAsDate(ctx_.pagamento.DATA_PAGAMENTO);
    lista_.Q_Arquivo.Open();
    itens_.emplace(lista_.Q_Arquivo);
    Passou(EtapaRemessa::Itens);
    return true;
}

// (b) Validation into the log; (c) anything logged, by this run or found in the shared table,
// stops the send with the log's report.
bool EnvioRemessa::Valida()
{
    if (perfil_.limpaLogAntes) NovaQuery({QStringLiteral("DELETE KELTO_FIN.LOG_REMESSA_PAGFOR")})->ExecSQL();
    erro_ = 0;
    const int registrados = kelto::Valida(g_, lista_, senha_, ctx_, *itens_);
    auto log = NovaQuery({QStringLiteral("Select %1 * from kelto_fin.log_remessa_pagfor").arg(perfil_.tag)});
    log->Open();
    if (!log->IsEmpty() || registrados > 0) {
        erro_ = 1;
        Mostra();
        MostraLogECancela(lista_, ctx_.pagamento);
    }
    Passou(EtapaRemessa::Validacao);
    return true;
}

// (d) The file name: the day's next, or another the clerk gives while it is taken.
bool EnvioRemessa::Nomeia()
{
    lista_.Q_Remessa.Close();
    lista_.Q_Remessa.ParamByName(QStringLiteral("data")).setAsDateTime(ToTDateTime(ctx_.pagamento.DATA_PAGAMENTO));
    lista_.Q_Remessa.Open();
    const int numero = lista_.Q_Remessa.FieldByName(QStringLiteral("remessa")).AsInteger();
    const QString nomeDiario = NomeArquivoRemessa(ctx_.geracao.date(), numero);
    if (lista_.Q_Parametro.IsEmpty() || ctx_.parametro.DIRETORIO_ARQUIVO_REMESSA.trimmed().isEmpty()) {
        ui::MessageDlg(Traduz("É necessário parametrizar o diretório do arquivo de remessa!"), ui::MsgKind::Error, ui::mbOKOnly);
        Abort();
    }
    caminho_ = CaminhoGravado(DiretorioComSeparador(ctx_.parametro.DIRETORIO_ARQUIVO_REMESSA) + nomeDiario + perfil_.extensao);
    // What an earlier send left under a working name is settled before a name is chosen.
    NomeiaArquivosPendentes(QFileInfo(caminho_).absolutePath());
    while (QFile::exists(caminho_)) OutroNome(false);
    return true;
}

void EnvioRemessa::OutroNome(bool marcaTomada)
{
    ui::MessageDlg(marcaTomada ? Traduz("O arquivo %1 não pode ser gravado: o diretório já tem um arquivo de trabalho com o "
                                        "nome dele que este envio não criou! Por favor, digite outro nome!")
                                     .arg(caminho_)
                               : Traduz("O arquivo %1 já existe no diretório! Por favor, digite outro nome!").arg(caminho_),
                   ui::MsgKind::Warning, ui::mbOKOnly);
    senha_.OpenDialog1.FileName = caminho_;
    if (!senha_.OpenDialog1.Execute()) Abort();
    caminho_ = CaminhoGravado(senha_.OpenDialog1.FileName);
}

// The file is written under a working name and takes the payment file's name only once the
// send is recorded: nothing under that name is ever a payment still approved. The name is taken
// by creating the working file: one taken since the test above (another workstation sending at
// the same moment) is asked about as any existing file is.
bool EnvioRemessa::CriaArquivo()
{
    if (itens_->empty() && !perfil_.semDetalheNaoGrava) RecusaSemRegistro(ctx_.pagamento, true);
    for (;;) {
        trabalho_ = std::make_shared<ArquivoTrabalho>(caminho_, ctx_.pagamento.SEQUENCIAL_PAGAMENTO);
        ArquivoTrabalho::Criacao criacao = ArquivoTrabalho::Criacao::Criado;
        try {
            criacao = trabalho_->Cria();
        } catch (...) {
            Relanca(std::current_exception());
        }
        if (criacao == ArquivoTrabalho::Criacao::Criado) break;
        trabalho_.reset();
        OutroNome(criacao == ArquivoTrabalho::Criacao::MarcaTomada);
    }
    nomePuro_ = QFileInfo(caminho_).completeBaseName();
    erro_ = 0;
    arquivo_ = trabalho_->Trabalho();
    return true;
}

// (e) The records, each written as soon as it is rendered.
bool EnvioRemessa::Grava()
{
    std::unique_ptr<QIODevice> dispositivo;
    try {
        dispositivo = AberturaRemessa()(trabalho_->Descritor(), trabalho_->Trabalho());
    } catch (...) {
        Relanca(std::current_exception());
    }
    contadores_ = {};  // this file's counts only
    SaidaRemessa saida(*dispositivo, caminho_, contadores_);
    try {
        g_.monta(ctx_, *itens_, lista_, saida);
        saida.Termina();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        falha_ = std::current_exception();
        textoFalha_ = e.Message();
    }
    dispositivo->close();
    Passou(EtapaRemessa::Gravacao);
    if (falha_) return FalhouAEscrita();
    if (perfil_.semDetalheNaoGrava && contadores_.qtde_titulos == 0)
        RecusaSemRegistro(ctx_.pagamento, itens_->empty());  // nothing to send: nothing is recorded
    return true;
}

// A file that is not whole is never verified nor recorded as sent: the run ends with its failure
// told (or passed on), and its working file goes.
bool EnvioRemessa::FalhouAEscrita()
{
    erro_ = 1;
    Mostra();
    if (perfil_.falha == FalhaEscrita::Propaga) Relanca(falha_);
    ui::MessageDlg(ComAviso(textoFalha_), ui::MsgKind::Error, ui::mbOKOnly);
    return false;
}

// (f) The file on disk for good before anything records it.
bool EnvioRemessa::Sincroniza()
{
    try {
        SincronizacaoRemessa()(trabalho_->Descritor(), caminho_);
    } catch (const Exception& e) {
        falha_ = std::current_exception();
        textoFalha_ = e.Message();
        return FalhouAEscrita();
    }
    Passou(EtapaRemessa::Sincronizacao);
    return true;
}

// The verifier reads the file back; a file it refused goes with the run: it told why, and the
// clerk reads the outcome.
bool EnvioRemessa::Verifica()
{
    erro_ = 1;  // until it passed
    Mostra();
    bool passou = false;
    try {
        passou = senha_.Verifica_Arquivo();
    } catch (...) {
        Relanca(std::current_exception());
    }
    if (passou) erro_ = 0;
    Passou(EtapaRemessa::Verificacao);
    if (!passou) ui::MessageDlg(naoEnviado_, ui::MsgKind::Error, ui::mbOKOnly);
    return passou;
}

// The three updates, only for a file that passed. The file's fate is the transaction's that keeps
// them: named when it commits, removed when it is rolled back; until then it stays locked.
bool EnvioRemessa::Registra()
{
    if (!trabalho_->Intacto()) Recusa(Traduz("O arquivo %1 foi substituído por outro enquanto era gravado.").arg(caminho_));
    if (Existe(caminho_)) Recusa(Traduz("O arquivo %1 já existe no diretório!").arg(caminho_));
    sql::Connection* conexao = ConexaoRemessa();
    doHost_ = conexao && conexao->inTransaction();
    auto fim = [trabalho = trabalho_](bool confirmada) {
        if (confirmada) Etapa(EtapaRemessa::Registro);
        trabalho->Termina(confirmada);
    };
    Registro registro = Registro::Feito;
    try {
        registro = Atualiza(perfil_, ctx_.pagamento, nomePuro_, fim);
    } catch (const EDatabaseBusy&) {
        ui::MessageDlg(Traduz("O banco de dados está ocupado por outro usuário. O pagamento não foi enviado; tente novamente."),
                       ui::MsgKind::Error, ui::mbOKOnly);
        Abort();
    } catch (const EDatabaseError& e) {
        const QString motivo = DescreveErroBanco(e);
        if (motivo.isEmpty()) {
            // The error display tells why in the database's friendly text; the working file goes.
            ui::MessageDlg(naoEnviado_, ui::MsgKind::Error, ui::mbOKOnly);
            throw;
        }
        Recusa(Traduz("O envio não pôde ser registrado no banco de dados: %1.").arg(motivo));
    }
    if (registro == Registro::JaEnviado) {
        ui::MessageDlg(Traduz("Este pagamento já foi enviado por outro usuário!"), ui::MsgKind::Warning, ui::mbOKOnly);
        Abort();
    }
    return true;
}

// What became of the file, in the clerk's words.
bool EnvioRemessa::Anuncia()
{
    if (doHost_) {
        ui::MessageDlg(Traduz("Arquivo %1 gravado: ele recebe esse nome quando a transação em andamento for confirmada; se ela "
                              "for desfeita, o arquivo é removido.")
                           .arg(caminho_),
                       ui::MsgKind::Information, ui::mbOKOnly);
        return true;
    }
    if (const int erro = trabalho_->ErroNome(); erro != 0) {
        ui::MessageDlg(Traduz("O pagamento %1 foi registrado como enviado, mas o nome do arquivo %2 não pôde ser gravado no "
                              "disco: %3. O próximo envio ou a próxima abertura da lista de pagamentos o completa.")
                           .arg(numero_, caminho_, DescreveErro(erro)),
                       ui::MsgKind::Warning, ui::mbOKOnly);
    } else if (const int erroPasta = trabalho_->ErroPasta(); erroPasta != 0) {
        ui::MessageDlg(Traduz("O pagamento %1 foi registrado como enviado e o arquivo %2 tem seu nome, mas a pasta não pôde ser "
                              "gravada no disco: %3. Confira o arquivo antes de levá-lo ao banco.")
                           .arg(numero_, caminho_, DescreveErro(erroPasta)),
                       ui::MsgKind::Warning, ui::mbOKOnly);
    }
    arquivo_ = caminho_;
    Mostra();
    ui::MessageDlg(Traduz("Arquivo ") + caminho_ + Traduz(perfil_.sufixoSucesso.toUtf8().constData()), ui::MsgKind::Information,
                   ui::mbOKOnly);
    return true;
}

}  // namespace

void ExecutaGeracao(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& senha, const GeradorRemessa& g)
{
    if (!Form) throw Exception(Traduz("Nenhuma lista de pagamentos aberta."));
    Etapa(EtapaRemessa::Inicio);
    EnvioRemessa envio(*Form, senha, g);
    using Passo = bool (EnvioRemessa::*)();
    for (const Passo passo :
         {&EnvioRemessa::LeItens, &EnvioRemessa::Valida, &EnvioRemessa::Nomeia, &EnvioRemessa::CriaArquivo, &EnvioRemessa::Grava,
          &EnvioRemessa::Sincroniza, &EnvioRemessa::Verifica, &EnvioRemessa::Registra, &EnvioRemessa::Anuncia})
        if (!(envio.*passo)()) return;
}

}  // namespace kelto
