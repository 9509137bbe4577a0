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

void Valida(const GeradorRemessa& g, TF_Enviar_Pagamento_Banco& lista, TF_Enviar_Pagamento_Banco_Senha& senha,
            const ContextoRemessa& ctx, const ItensArquivo& itens)
{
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
}

enum class Registro { Feito, JaEnviado };

// The three updates of a send are one unit: all or none. Outside a transaction of the host's it
// is a transaction of its own, taken with the write lock at once (another workstation waits for
// it under the busy timeout); inside one, a savepoint that the host's commit settles.
Registro Atualiza(const PerfilGerador& perfil, const PagamentoRemessa& pagamento, const QString& nomePuro)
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

    unidade.Confirma();
    return Registro::Feito;
}

// The system's words for an error of the disk: a full disk and a failing one are told in the
// clerk's language, anything rarer as the system names it.
QString DescreveErro(int erro)
{
    switch (erro) {
    case ENOSPC: return Traduz("o disco está cheio");
    case EDQUOT: return Traduz("a cota de disco do usuário acabou");
    case EIO: return Traduz("erro de leitura ou gravação no disco");
    case EROFS: return Traduz("o disco não permite gravação");
    case EACCES:
    case EPERM: return Traduz("acesso negado");
    case EISDIR: return Traduz("já existe uma pasta com esse nome");
    case ENOENT:
    case ENOTDIR: return Traduz("a pasta não existe");
    case ENAMETOOLONG: return Traduz("o nome do arquivo é longo demais");
    default: return QString::fromLocal8Bit(std::strerror(erro));
    }
}

// The same for a database that cannot take the write (its disk full or failing, its file not
// writable): the engine's own text is not for the clerk. Empty for any other error, which the
// error display tells with the database's own friendly text.
QString DescreveErroBanco(const QString& bruto)
{
    if (bruto.contains(QLatin1String("database or disk is full"))) return Traduz("o disco do banco de dados está cheio");
    if (bruto.contains(QLatin1String("disk I/O error"))) return Traduz("erro de leitura ou gravação no disco do banco de dados");
    if (bruto.contains(QLatin1String("readonly")) || bruto.contains(QLatin1String("read-only"))
        || bruto.contains(QLatin1String("unable to open")))
        return Traduz("o banco de dados não permite gravação");
    return {};
}

// The working names beside a payment file: the data ".NAME.envio", which no one takes to the
// bank, and the marker ".NAME.envio.KEY" that ties it to its payment.
QString NomeTrabalho(const QString& final)
{
    const QFileInfo i(final);
    return i.path() + QStringLiteral("/.") + i.fileName() + QStringLiteral(".envio");
}
QString NomeMarca(const QString& trabalho, qint64 pagamento) { return trabalho + QLatin1Char('.') + QString::number(pagamento); }

bool Existe(const QString& caminho)
{
    struct stat st;
    return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0;
}

bool MesmoArquivo(int fd, const QString& caminho)
{
    struct stat a, b;
    return ::fstat(fd, &a) == 0 && ::lstat(QFile::encodeName(caminho).constData(), &b) == 0 && a.st_dev == b.st_dev
           && a.st_ino == b.st_ino;
}

// The name given without ever replacing a file that holds it: false with errno set.
bool RenomeiaSemSubstituir(const QString& de, const QString& para)
{
    const QByteArray a = QFile::encodeName(de), b = QFile::encodeName(para);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without the flag: a second link is refused when the name exists.
    if (::link(a.constData(), b.constData()) != 0) return false;
    ::unlink(a.constData());
    return true;
}

// A folder's entries on disk for good (0 when they are, else errno).
int SincronizaPasta(const QString& pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int r = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return r;
}

// The remittance file while its send is unfinished: written under the working name through the
// descriptor that created it, locked so that no other workstation's tidying takes it, and either
// named once the send is recorded or removed with its marker.
class ArquivoTrabalho {
public:
    ArquivoTrabalho(QString final, qint64 pagamento)
        : final_(std::move(final)), trabalho_(NomeTrabalho(final_)), marca_(NomeMarca(trabalho_, pagamento))
    {}
    ~ArquivoTrabalho()
    {
        if (fd_ < 0) return;
        if (!guardado_) {
            ::unlink(QFile::encodeName(trabalho_).constData());
            ::unlink(QFile::encodeName(marca_).constData());
        }
        ::close(fd_);
    }
    ArquivoTrabalho(const ArquivoTrabalho&) = delete;
    ArquivoTrabalho& operator=(const ArquivoTrabalho&) = delete;

    // Takes the payment file's name: false when it, or its working name, is taken (another file,
    // a link left in its place, or another workstation writing it).
    bool Cria()
    {
        if (Existe(final_)) return false;
        const QByteArray nome = QFile::encodeName(trabalho_);
        for (;;) {
            fd_ = ::open(nome.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0) {
                if (errno == EEXIST) return false;
                throw EInOutError(Traduz("Não foi possível criar o arquivo %1: %2").arg(final_, DescreveErro(errno)));
            }
            ::flock(fd_, LOCK_EX);
            // Tidying on another workstation may have removed it before the lock: take it again.
            if (MesmoArquivo(fd_, trabalho_)) break;
            ::close(fd_);
            fd_ = -1;
        }
        const int m = ::open(QFile::encodeName(marca_).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (m < 0) throw EInOutError(Traduz("Não foi possível criar o arquivo %1: %2").arg(final_, DescreveErro(errno)));
        ::close(m);
        return true;
    }
    int Descritor() const { return fd_; }
    const QString& Trabalho() const { return trabalho_; }
    // Still the file this run wrote (nothing put another in its place).
    bool Intacto() const { return MesmoArquivo(fd_, trabalho_); }
    // Recorded inside the host's transaction: left under its working name, named when the next
    // send or the list's opening finds its payment recorded.
    void Guarda() { guardado_ = true; }
    // Recorded as sent: the file takes its name. 0, or the errno of the step that failed (the
    // working file then stays, and is named by the next send or the list's opening).
    int Nomeia()
    {
        if (!RenomeiaSemSubstituir(trabalho_, final_)) {
            guardado_ = true;
            return errno;
        }
        guardado_ = true;
        const int r = SincronizaPasta(QFileInfo(final_).absolutePath());
        ::unlink(QFile::encodeName(marca_).constData());
        return r;
    }

private:
    QString final_, trabalho_, marca_;
    int fd_ = -1;
    bool guardado_ = false;
};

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
// a disk or a database that failed on the way). One whose payment is recorded as sent under that
// name gets it; any other goes with its marker. A file another workstation is still writing is
// locked and left alone. Nothing is decided inside a transaction of the host's, which may hold a
// send not yet committed.
void NomeiaArquivosPendentes(const QString& diretorio)
{
    sql::Connection* conexao = ConexaoRemessa();
    if (!conexao || conexao->inTransaction() || diretorio.trimmed().isEmpty()) return;
    const QDir pasta(diretorio);
    if (!pasta.exists()) return;
    const QStringList nomes = pasta.entryList({QStringLiteral(".*.envio*")}, QDir::Files | QDir::Hidden | QDir::System);
    if (nomes.isEmpty()) return;
    const QString sufixo = QStringLiteral(".envio");
    auto chaveDe = [&](const QString& marca, const QString& trabalho) -> qint64 {
        if (!marca.startsWith(trabalho + QLatin1Char('.'))) return -1;
        bool ok = false;
        const qint64 k = marca.mid(trabalho.size() + 1).toLongLong(&ok);
        return ok ? k : -1;
    };
    std::unique_ptr<Query> q;
    for (const QString& nome : nomes) {
        if (!nome.endsWith(sufixo)) continue;
        const QString trabalho = pasta.filePath(nome);
        const QString final = pasta.filePath(nome.mid(1, nome.size() - 1 - sufixo.size()));
        QStringList marcas;
        QList<qint64> chaves;
        for (const QString& m : nomes)
            if (const qint64 k = chaveDe(m, nome); k >= 0) {
                marcas << pasta.filePath(m);
                chaves << k;
            }
        const int fd = ::open(QFile::encodeName(trabalho).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !MesmoArquivo(fd, trabalho)) {
            ::close(fd);
            continue;
        }
        bool registrado = false;
        if (chaves.size() == 1) {
            if (!q)
                q = NovaQuery({QStringLiteral("SELECT SITUACAO, NOME_ARQUIVO FROM KELTO_FIN.PAGAMENTO_ELETRONICO"),
                               QStringLiteral(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento")});
            q->Close();
            q->ParamByName(QStringLiteral("sequencial_pagamento")).setAsInteger(chaves.first());
            q->Open();
            registrado = !q->IsEmpty() && q->FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("E")
                         && q->FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString() == QFileInfo(final).completeBaseName();
            q->Close();
        }
        bool fica = false;
        if (registrado) {
            fica = !RenomeiaSemSubstituir(trabalho, final);  // a file under that name is never replaced
            if (!fica) SincronizaPasta(pasta.absolutePath());
        } else {
            ::unlink(QFile::encodeName(trabalho).constData());
        }
        if (!fica)
            for (const QString& m : marcas) ::unlink(QFile::encodeName(m).constData());
        ::close(fd);
    }
    // A marker whose working file is gone: its send ended.
    for (const QString& m : nomes) {
        const int ponto = int(m.lastIndexOf(QLatin1Char('.')));
        if (ponto <= 0 || m.endsWith(sufixo)) continue;
        const QString trabalho = m.left(ponto);
        if (trabalho.endsWith(sufixo) && chaveDe(m, trabalho) >= 0 && !Existe(pasta.filePath(trabalho)))
            ::unlink(QFile::encodeName(pasta.filePath(m)).constData());
    }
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

void ExecutaGeracao(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& senha, const GeradorRemessa& g)
{
    if (!Form) throw Exception(Traduz("Nenhuma lista de pagamentos aberta."));
    TF_Enviar_Pagamento_Banco& lista = *Form;
    const PerfilGerador& perfil = g.perfil;
    Etapa(EtapaRemessa::Inicio);

    ContextoRemessa ctx;
    ctx.pagamento = LePagamento(lista.Q_Pagamento);
    ctx.geracao = RelogioRemessa()();
    if (!lista.Q_Parametro.Active()) {
        lista.Q_Parametro.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            .setAsFloat(double(ctx.pagamento.SEQUENCIAL_CONTA_CORRENTE));
        lista.Q_Parametro.Open();
    }
    ctx.parametro = LeParametro(lista.Q_Parametro);

    // (a) The items, read once.
    lista.Q_Arquivo.Close();
    lista.Q_Arquivo.SQL.setText(lista.select_arquivo.isEmpty() ? lista.Q_Arquivo.SQL.Text() : lista.select_arquivo);
    lista.Q_Arquivo.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).setAsFloat(double(ctx.pagamento.SEQUENCIAL_PAGAMENTO));
    lista.Q_Arquivo.ParamByName(QStringLiteral("DATA_PAGAMENTO")).setAsDate(ctx.pagamento.DATA_PAGAMENTO);
    lista.Q_Arquivo.Open();
    const ItensArquivo itens(lista.Q_Arquivo);
    Etapa(EtapaRemessa::Itens);

    if (perfil.limpaLogAntes) NovaQuery({QStringLiteral("DELETE KELTO_FIN.LOG_REMESSA_PAGFOR")})->ExecSQL();

    // (b) Validation into the log.
    senha.erro_arquivo = 0;
    const int antes = senha.problemas_registrados;
    Valida(g, lista, senha, ctx, itens);

    // (c) Anything logged, by this run or found in the shared table, stops the send.
    auto log = NovaQuery({QStringLiteral("Select %1 * from kelto_fin.log_remessa_pagfor").arg(perfil.tag)});
    log->Open();
    if (!log->IsEmpty() || senha.problemas_registrados > antes) {
        senha.erro_arquivo = 1;
        MostraLogECancela(lista, ctx.pagamento);
    }
    Etapa(EtapaRemessa::Validacao);

    // (d) The file name.
    lista.Q_Remessa.Close();
    lista.Q_Remessa.ParamByName(QStringLiteral("data")).setAsDateTime(ToTDateTime(ctx.pagamento.DATA_PAGAMENTO));
    lista.Q_Remessa.Open();
    const int numero = lista.Q_Remessa.FieldByName(QStringLiteral("remessa")).AsInteger();
    const QString nomeDiario = NomeArquivoRemessa(ctx.geracao.date(), numero);
    if (lista.Q_Parametro.IsEmpty() || ctx.parametro.DIRETORIO_ARQUIVO_REMESSA.trimmed().isEmpty()) {
        ui::MessageDlg(Traduz("É necessário parametrizar o diretório do arquivo de remessa!"), ui::MsgKind::Error, ui::mbOKOnly);
        Abort();
    }
    QString caminho =
        CaminhoGravado(DiretorioComSeparador(ctx.parametro.DIRETORIO_ARQUIVO_REMESSA) + nomeDiario + perfil.extensao);
    auto outroNome = [&] {
        ui::MessageDlg(Traduz("O arquivo %1 já existe no diretório! Por favor, digite outro nome!").arg(caminho),
                       ui::MsgKind::Warning, ui::mbOKOnly);
        senha.OpenDialog1.FileName = caminho;
        if (!senha.OpenDialog1.Execute()) Abort();
        caminho = CaminhoGravado(senha.OpenDialog1.FileName);
    };
    // What an earlier send left under a working name is settled before a name is chosen.
    NomeiaArquivosPendentes(QFileInfo(caminho).absolutePath());
    while (QFile::exists(caminho)) outroNome();

    const QString numeroPagamento = FloatToStr(double(ctx.pagamento.SEQUENCIAL_PAGAMENTO));
    const QString naoEnviado = Traduz("O pagamento %1 não foi enviado.").arg(numeroPagamento);
    auto comAviso = [&](const QString& motivo) { return motivo + QLatin1Char('\n') + naoEnviado; };
    // A failure that goes on to the caller says, as every other, that the payment was not sent.
    auto relanca = [&](std::exception_ptr p) {
        try {
            std::rethrow_exception(p);
        } catch (const EAbort&) {
            throw;
        } catch (const EInOutError& e) {
            throw EInOutError(comAviso(e.Message()));
        } catch (const EConvertError& e) {
            throw EConvertError(comAviso(e.Message()));
        }
    };

    // (e) The records, each written as soon as it is rendered.
    if (itens.empty() && !perfil.semDetalheNaoGrava) RecusaSemRegistro(ctx.pagamento, true);
    // The file is written under a working name and takes the payment file's name only once the
    // send is recorded: nothing under that name is ever a payment still approved. The name is
    // taken by creating the working file: one taken since the test above (another workstation
    // sending at the same moment) is asked about as any existing file is.
    std::unique_ptr<ArquivoTrabalho> trabalho;
    for (;;) {
        trabalho = std::make_unique<ArquivoTrabalho>(caminho, ctx.pagamento.SEQUENCIAL_PAGAMENTO);
        try {
            if (trabalho->Cria()) break;
        } catch (...) {
            relanca(std::current_exception());
        }
        trabalho.reset();
        outroNome();
    }
    // The name recorded is the one written on disk (a name typed in the dialog is upper-cased there).
    const QString nomePuro = QFileInfo(caminho).completeBaseName();
    senha.erro_arquivo = 0;
    senha.arquivo_remessa = trabalho->Trabalho();
    std::unique_ptr<QIODevice> dispositivo;
    try {
        dispositivo = AberturaRemessa()(trabalho->Descritor(), trabalho->Trabalho());
    } catch (...) {
        relanca(std::current_exception());
    }
    senha.contadores = {};  // this file's counts only
    SaidaRemessa saida(*dispositivo, caminho, senha.contadores);
    std::exception_ptr falha;
    QString textoFalha;
    try {
        g.monta(ctx, itens, lista, saida);
        saida.Termina();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        falha = std::current_exception();
        textoFalha = e.Message();
        senha.contadores.cortado = true;
    }
    dispositivo->close();
    Etapa(EtapaRemessa::Gravacao);

    // A file that is not whole is never recorded as sent; whatever way the run ends short of
    // that, its working file goes.
    auto trataFalha = [&] {
        senha.erro_arquivo = 1;
        if (perfil.falha == FalhaEscrita::Propaga) relanca(falha);
        if (perfil.falha == FalhaEscrita::Ignorada) ui::MessageDlg(comAviso(textoFalha), ui::MsgKind::Error, ui::mbOKOnly);
    };
    if (falha) {
        trataFalha();
    } else if (perfil.semDetalheNaoGrava && senha.contadores.qtde_titulos == 0) {
        RecusaSemRegistro(ctx.pagamento, itens.empty());  // nothing to send: nothing is recorded
    }

    // (f) The file on disk for good, then verification, then the updates only for a file that
    // passed, then its name.
    if (!falha) {
        try {
            SincronizacaoRemessa()(trabalho->Descritor(), caminho);
        } catch (const Exception& e) {
            falha = std::current_exception();
            textoFalha = e.Message();
            trataFalha();
        }
    }
    Etapa(EtapaRemessa::Sincronizacao);
    try {
        senha.Verifica_Arquivo();
    } catch (...) {
        relanca(std::current_exception());
    }
    Etapa(EtapaRemessa::Verificacao);
    // A file the verifier refused goes with the run: it told why, and the clerk reads the outcome.
    if (senha.erro_arquivo != 0 && !falha) ui::MessageDlg(naoEnviado, ui::MsgKind::Error, ui::mbOKOnly);
    if (senha.erro_arquivo == 0) {
        auto recusa = [&](const QString& motivo) {
            ui::MessageDlg(comAviso(motivo), ui::MsgKind::Error, ui::mbOKOnly);
            Abort();
        };
        if (!trabalho->Intacto()) recusa(Traduz("O arquivo %1 foi substituído por outro enquanto era gravado.").arg(caminho));
        if (Existe(caminho)) recusa(Traduz("O arquivo %1 já existe no diretório!").arg(caminho));
        sql::Connection* conexao = ConexaoRemessa();
        const bool doHost = conexao && conexao->inTransaction();
        Registro registro = Registro::Feito;
        try {
            registro = Atualiza(perfil, ctx.pagamento, nomePuro);
        } catch (const EDatabaseBusy&) {
            ui::MessageDlg(
                Traduz("O banco de dados está ocupado por outro usuário. O pagamento não foi enviado; tente novamente."),
                ui::MsgKind::Error, ui::mbOKOnly);
            Abort();
        } catch (const EDatabaseError& e) {
            const QString motivo = DescreveErroBanco(e.Message());
            if (motivo.isEmpty()) {
                // The error display tells why in the database's friendly text; the working file goes.
                ui::MessageDlg(naoEnviado, ui::MsgKind::Error, ui::mbOKOnly);
                throw;
            }
            recusa(Traduz("O envio não pôde ser registrado no banco de dados: %1.").arg(motivo));
        }
        if (registro == Registro::JaEnviado) {
            ui::MessageDlg(Traduz("Este pagamento já foi enviado por outro usuário!"), ui::MsgKind::Warning, ui::mbOKOnly);
            Abort();
        }
        Etapa(EtapaRemessa::Registro);
        if (doHost) {
            trabalho->Guarda();  // named once the host has committed, by the next send or the list's opening
        } else if (const int erro = trabalho->Nomeia(); erro != 0) {
            ui::MessageDlg(Traduz("O pagamento %1 foi registrado como enviado, mas o nome do arquivo %2 não pôde ser gravado no "
                                  "disco: %3. O próximo envio ou a próxima abertura da lista de pagamentos o completa.")
                               .arg(numeroPagamento, caminho, DescreveErro(erro)),
                           ui::MsgKind::Warning, ui::mbOKOnly);
        }
        senha.arquivo_remessa = caminho;
        ui::MessageDlg(Traduz("Arquivo ") + caminho + Traduz(perfil.sufixoSucesso.toUtf8().constData()), ui::MsgKind::Information,
                       ui::mbOKOnly);
    }
    if (falha && perfil.falha == FalhaEscrita::FinalizaEPropaga) relanca(falha);  // verified, not recorded
}

}  // namespace kelto
