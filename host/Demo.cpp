/*
 * Runs the host's whole demonstration without a display and reports one line per step. executaDemo
 * prepares a fresh folder and points the settings file and the XDG folders into it. It routes
 * every dialog through a scripted set, then creates the database, logs in, hands the parameters
 * and connection to the module, and walks the steps in order. The payment helpers split the lines
 * the payment list logs into per-payment attempts and classify each by the payment's SITUACAO and
 * the messages seen; only the files really found on disk go on to the return step. All helpers add
 * to one failure counter passed by reference, and unexpected dialogs are counted apart.
 */
#include "host/Demo.h"

#include "database/CriarBanco.h"
#include "database/Rotinas.h"
#include "host/BancoHost.h"
#include "host/JanelaPrincipal.h"
#include "host/ModuloFinanceiro.h"
#include "host/TF_Processar_Retorno_Host.h"
#include "platform/core/Excecoes.h"
#include "platform/data/Database.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"
#include "host/DemoBoleto.h"
#include "host/DemoCheque.h"
#include "host/DemoEnvio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

using namespace Qt::StringLiterals;

namespace kelto::host {
namespace {

// The demo logs in as this user, with the password abreOuCriaBanco answers for the new database.
const QString kUsuario = u"FINANCEIRO"_s;
const QString kSemRecurso = u"Recurso não disponível nesta versão:"_s;
// A send stopped before its file: after the bank's checks logged problems (the log report was
// shown), or when no record of the payment could be written (no items, none in a batch).
const QString kEnvioCancelado = u"Envio do arquivo cancelado !"_s;
// Together with kEnvioCancelado these fragments tell why a send was cancelled: this one marks the
// log report shown after the bank's checks, the next one the phrase for a payment with no record
// to write.
const QString kRelatorioLog = u"[visualização]"_s;
const QString kSemRegistro = u"pôde ser gravado no arquivo de remessa"_s;
// The verifier's refusals of a written file: every one asks to generate it again or says what
// does not match.
bool recusadoPeloVerificador(const QString& linhas)
{
    return linhas.contains(u"gerá-lo novamente"_s) || linhas.contains(u"não confere com"_s);
}

// A payment whose remittance file was found on disk after the send; the return step answers
// exactly these and nothing else.
struct Enviado {
    qint64 pagamento = 0;
    int banco = 0;
    QString arquivo;
};

// Binds the single parameter as ?1 and answers the first column of the first row, or a null
// QVariant when no row comes back; callers call toString on it, so "no row" reads as an empty
// string.
QVariant valor(sql::Connection& c, const QString& sql, const QVariant& parametro)
{
    auto s = c.prepare(sql);
    s->bind(1, parametro);
    return s->step() ? s->column(0) : QVariant();
}

// The remittance file a sent payment recorded: its account's directory and its pure name with
// the extension the generator gave it.
QString arquivoDoPagamento(sql::Connection& c, qint64 pagamento)
{
    const QString nome = valor(c,
                               u"select NOME_ARQUIVO from KELTO_FIN.PAGAMENTO_ELETRONICO"
                               u" where SEQUENCIAL_PAGAMENTO = ?1"_s,
                               pagamento)
                             .toString();
    const QString dir = valor(c,
                              u"select P.DIRETORIO_ARQUIVO_REMESSA"
                              u" from KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO P, KELTO_FIN.PAGAMENTO_ELETRONICO G"
                              u" where P.SEQUENCIAL_CONTA_CORRENTE = G.SEQUENCIAL_CONTA_CORRENTE"
                              u" and G.SEQUENCIAL_PAGAMENTO = ?1"_s,
                              pagamento)
                            .toString();
    // Without both the stored name and its account's directory no file can be named, so the
    // payment counts as having none.
    if (nome.isEmpty() || dir.isEmpty()) return {};
    // The extension is not stored, so both are tried in order and the first existing file wins.
    // For a directory "/r/" and a name "P1", "/r/P1.REM" is answered if it exists, else
    // "/r/P1.TXT". The directory is joined without adding a separator, so the stored value is
    // expected to end with one.
    for (const QString& ext : {u".REM"_s, u".TXT"_s})
        if (QFileInfo::exists(dir + nome + ext)) return dir + nome + ext;
    return {};
}

// Sends each approved payment through the payment list and tells, per payment, the file written
// or why none was. A payment whose bank has no generator in this version is no failure.
std::vector<Enviado> enviaPagamentosAprovados(ModuloFinanceiro& modulo, sql::Connection& conexao, const QString& senha,
                                              QTextStream& out, int& falhas, int banco = 0)
{
    // One payment the list announced, with every line logged after its header until the next
    // header.
    struct Tentativa {
        qint64 pagamento = 0;
        int banco = 0;
        QStringList linhas;
    };
    std::vector<Tentativa> tentativas;
    // A line such as "Pagamento 12, banco 237:" opens a new attempt, and later lines attach to the
    // last one opened. Lines before the first header are only echoed.
    static const QRegularExpression cabecalho(u"^Pagamento (\\d+), banco (\\d+):"_s);
    EnviaPagamentosDemo(
        modulo.enderecoFormulario("ex_enviar_pagamento_banco"), senha,
        [&](const QString& l) {
            out << "   " << l << "\n";
            const auto m = cabecalho.match(l);
            if (m.hasMatch())
                tentativas.push_back({m.captured(1).toLongLong(), m.captured(2).toInt(), {}});
            else if (!tentativas.empty())
                tentativas.back().linhas << l;
        },
        banco);

    std::vector<Enviado> enviados;
    // Outcomes that are not failures get their own counters for the summary. A verifier refusal is
    // counted here and also as a failure.
    int semGerador = 0, recusados = 0, semRegistro = 0, verificador = 0;
    for (const Tentativa& t : tentativas) {
        // The state stored after the attempt decides first: "E" with its file on disk is a send.
        // "E" without a file skips every message check below and ends in the failure branch.
        const QString situacao = valor(conexao,
                                       u"select SITUACAO from KELTO_FIN.PAGAMENTO_ELETRONICO"
                                       u" where SEQUENCIAL_PAGAMENTO = ?1"_s,
                                       t.pagamento)
                                     .toString();
        const QString arquivo = situacao == u"E" ? arquivoDoPagamento(conexao, t.pagamento) : QString();
        if (!arquivo.isEmpty()) {
            out << "   pagamento " << t.pagamento << " (banco " << t.banco << "): enviado, arquivo " << arquivo << "\n";
            enviados.push_back({t.pagamento, t.banco, arquivo});
        } else if (situacao != u"E" && t.linhas.join(u'\n').contains(kSemRecurso)) {
            out << "   pagamento " << t.pagamento << " (banco " << t.banco << "): gerador do banco não disponível nesta versão\n";
            ++semGerador;
        } else if (situacao != u"E" && t.linhas.join(u'\n').contains(kEnvioCancelado)
                   && t.linhas.join(u'\n').contains(kRelatorioLog)) {
            out << "   pagamento " << t.pagamento << " (banco " << t.banco
                << "): recusado pela validação do banco (log de remessa)\n";
            ++recusados;
        } else if (situacao != u"E" && t.linhas.join(u'\n').contains(kEnvioCancelado)
                   && t.linhas.join(u'\n').contains(kSemRegistro)) {
            out << "   pagamento " << t.pagamento << " (banco " << t.banco
                << "): nenhum registro pôde ser gravado (sem itens, ou nenhum num lote do leiaute do banco), nenhum arquivo\n";
            ++semRegistro;
        } else if (situacao != u"E" && recusadoPeloVerificador(t.linhas.join(u'\n'))) {
            out << "   pagamento " << t.pagamento << " (banco " << t.banco
                << "): arquivo gravado e recusado pelo verificador, não enviado (nenhum arquivo fica na pasta)\n";
            ++verificador;
            ++falhas;  // a generator whose file its own verifier refuses is a fault to mend
        } else {
            out << "   pagamento " << t.pagamento << " (banco " << t.banco << "): FALHA, situação " << situacao
                << (situacao == u"E" ? ", arquivo não encontrado" : ", nenhum arquivo gravado") << "\n";
            ++falhas;
        }
    }
    // When no header was seen at all, the list showed nothing to send, and that alone counts as
    // one failure.
    if (tentativas.empty()) {
        out << "   FALHA: a lista não mostrou nenhum pagamento aprovado\n";
        ++falhas;
    }
    out << "   " << enviados.size() << " enviado(s), " << semGerador << " sem gerador nesta versão, " << recusados
        << " recusado(s) pela validação, " << semRegistro << " sem registro a gravar, " << verificador
        << " recusado(s) pelo verificador, de " << tentativas.size() << " pagamento(s) aprovado(s)\n";
    return enviados;
}

// Answers each file sent with the bank simulator's return, read through the host's
// return form and the bank's reader entry point, and applied.
void leArquivosRetorno(ModuloFinanceiro& modulo, Database& db, const std::vector<Enviado>& enviados, QTextStream& out,
                       int& falhas)
{
    // The reader is resolved by name through the module, so the return read follows whatever
    // reader the bank's row names at that moment.
    const ResolveRetorno resolve = [&modulo](const QString& nome) { return modulo.leitor(nome); };
    int lidos = 0;
    for (const Enviado& e : enviados) {
        const QString linha = DemoRetorno(db, e.banco, e.arquivo, resolve);
        // A bank with no return simulation is reported and skipped; it neither fails nor counts as
        // read.
        if (linha.contains(u"sem simulação de retorno"_s)) {
            out << "   " << linha << "\n";
            continue;
        }
        out << "   retorno simulado pelo banco de teste " << linha << "\n";
        // The line count is parsed from the simulator's line. A missing count or zero is a
        // failure: for example ": 0 linhas lidas" fails, while ": 14 linhas lidas" passes.
        static const QRegularExpression lidas(u": (\\d+) linhas lidas"_s);
        const auto m = lidas.match(linha);
        if (!m.hasMatch() || m.captured(1).toInt() == 0) {
            out << "   FALHA: nenhuma linha lida do retorno do pagamento " << e.pagamento << "\n";
            ++falhas;
        }
        // Every simulated return is counted here, including one that read zero lines and was
        // already counted as a failure.
        ++lidos;
    }
    out << "   " << lidos << " arquivo(s) de retorno lido(s) e aplicado(s)\n";
}

// Bank 237 has one layout at a time: after the send above with PagFor, its payments of the other
// two layouts go with the bank's generator and reader names switched, each file answered and
// read back before the next switch (the answer follows the reader the bank names). The bank is
// left with PagFor, as the demo database is created.
void enviaBradescoNosOutrosLeiautes(ModuloFinanceiro& modulo, sql::Connection& conexao, Database& base, const QString& senha,
                                    QTextStream& out, int& falhas)
{
    // The two layouts other than PagFor, sent one after the other.
    const struct {
        db::VarianteBradesco variante;
        const char* nome;
    } leiautes[] = {{db::VarianteBradesco::PagForV2, "PagFor V2"}, {db::VarianteBradesco::Cnab240, "CNAB 240"}};
    for (const auto& l : leiautes) {
        // The switch must come before the send, because the generator the list uses is the one the
        // bank row names. The two queries below read the names back only for the progress line.
        db::EscolherVarianteBradesco(conexao, l.variante);
        const QString gerador = valor(conexao,
                                      u"select REMESSA_PAGAMENTO_ELETRONICO from KELTO_FIN.BANCO"
                                      u" where CODIGO_BANCO = ?1"_s,
                                      237)
                                    .toString();
        const QString leitor = valor(conexao,
                                     u"select RETORNO_PAGAMENTO_ELETRONICO from KELTO_FIN.BANCO"
                                     u" where CODIGO_BANCO = ?1"_s,
                                     237)
                                   .toString();
        out << "   banco 237 com o leiaute " << l.nome << " (" << gerador << ", " << leitor << "):\n";
        // Passing 237 limits this send to that bank's payments, so each layout's files are sent
        // and read back before the next switch.
        const std::vector<Enviado> enviados = enviaPagamentosAprovados(modulo, conexao, senha, out, falhas, 237);
        leArquivosRetorno(modulo, base, enviados, out, falhas);
    }
    // Putting PagFor back leaves bank 237 as the database was created, for the steps that follow.
    db::EscolherVarianteBradesco(conexao, db::VarianteBradesco::PagFor);
}

// The account whose cheques are printed, and whose cheque movements are counted afterwards for
// missing numbers.
constexpr int kContaCheques = 601234;

// Numbers and prints the Banrisul account's cheques through the cheque form; every step's file
// is told. A step that wrote nothing, a cheque left without its number or an error shown fails.
void imprimeCheques(ModuloFinanceiro& modulo, sql::Connection& conexao, const QString& pasta, QTextStream& out, int& falhas)
{
    OpcoesChequeDemo o;
    o.banco = 41;
    o.agencia = u"0871"_s;
    o.conta = kContaCheques;
    o.primeiroNumero = 1001;
    o.pasta = pasta;
    ArquivosChequeDemo arquivos;
    bool erro = false;
    // Error lines are recognised by the prefixes DialogosCheque gives them: "  [error]" from a
    // message of the error kind, and "  [erro]" from the error form's memo.
    ImprimeChequesDemo(modulo.enderecoFormulario("ex_impressao_cheque_tovrena"), o, &arquivos, [&](const QString& l) {
        out << "   " << l << "\n";
        if (l.startsWith(u"  [error]"_s) || l.startsWith(u"  [erro]"_s)) erro = true;
    });
    // Cheque movements of this account that still carry "-" as their document got no number. Any
    // count but "0" fails the step.
    const QString semNumero = valor(conexao,
                                    u"select count(*) from KELTO_FIN.MOVIMENTO_BANCARIO M, KELTO_FIN.CONTA_CORRENTE C"
                                    u" where C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE"
                                    u" and C.NUMERO_CONTA = ?1 and M.CODIGO_ESPECIE_MOVIMENTO = 'CHE'"
                                    u" and M.DOCUMENTO = '-'"_s,
                                    kContaCheques)
                                  .toString();
    // Each of the five step files must have been recorded. An empty path means that step wrote
    // nothing, which fails the step like an error line.
    for (const QString* f : {&arquivos.cheques, &arquivos.versos, &arquivos.copias, &arquivos.relacao, &arquivos.recibos})
        if (f->isEmpty()) erro = true;
    if (erro || semNumero != u"0") {
        out << "   FALHA: cheques sem número: " << semNumero << "; um passo não gravou seu arquivo ou mostrou um erro\n";
        ++falhas;
    }
}

}  // namespace

// Answers 1 at once when no folder can be prepared or a database already exists. Otherwise it
// answers 1 when a step throws, or when any unexpected dialog or failure was counted.
int executaDemo(QTextStream& out, const QString& pastaDada)
{
    // With no folder given, the QTemporaryDir held in the optional owns the folder and removes it
    // when the function returns, early returns and the catch paths included.
    std::optional<QTemporaryDir> temporaria;
    QString raiz;
    if (pastaDada.isEmpty()) {
        temporaria.emplace();
        if (!temporaria->isValid()) {
            out << "não foi possível criar a pasta temporária\n";
            return 1;
        }
        raiz = temporaria->path();
    } else {
        raiz = QFileInfo(pastaDada).absoluteFilePath();
        if (!QDir().mkpath(raiz)) {
            out << "não foi possível criar a pasta " << raiz << "\n";
            return 1;
        }
    }
    const QDir pasta(raiz);
    const QString caminho = pasta.filePath(u"kelto.db"_s);
    // The folder must not hold a database: the demo data and the password come only from a newly
    // created file.
    if (QFileInfo::exists(caminho)) {
        out << "a pasta " << raiz << " já tem um banco; a demonstração começa sempre de um banco novo\n";
        return 1;
    }
    // Everything the demo writes stays in its folder: settings, and whatever asks for the XDG folders.
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(pasta.filePath(u"kelto.ini"_s)));
    // Each variable points to a lower-case subfolder named after it, for example XDG_DATA_HOME to
    // <raiz>/xdg_data_home, created before the variable is set.
    for (const char* xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString sub = pasta.filePath(QString::fromLatin1(xdg).toLower());
        QDir().mkpath(sub);
        qputenv(xdg, QFile::encodeName(sub));
    }
    db::InstalarRotinas();

    ui::ScriptedDialogs dialogos;
    // OK messages are answered by the script. Any dialog it did not expect is printed and counted,
    // and a count above zero makes the exit code 1.
    dialogos.setAnswerOkMessages(true);
    int inesperados = 0;
    int falhas = 0;
    dialogos.onUnexpected = [&](const QString& m) {
        ++inesperados;
        out << "   diálogo inesperado: " << m << "\n";
    };
    ui::ScopedDialogs seam(dialogos);
    // Prints and clears the dialog lines gathered so far, so that each step's dialogs appear right
    // after that step's own output.
    const auto mostraDialogos = [&] {
        for (const QString& l : dialogos.lines()) out << "   diálogo: " << l << "\n";
        dialogos.clear();
    };

    try {
        // Since the folder was checked to have no database, the file is created here, and the
        // password answered is the demo users' one.
        const QString senha = abreOuCriaBanco(caminho).senha;
        out << "1. banco de demonstração criado: " << caminho << "\n";
        auto conexao = entra(caminho, kUsuario, senha);
        out << "2. login: " << kUsuario << "\n";
        // The parameters go into the session table before the module is loaded and DBSync runs.
        const int linhas = entregaParametros(*conexao, parametrosConexao(caminho, kUsuario, 1));
        out << "3. parâmetros entregues em kelto.kelto_session: " << linhas << " linhas, sem a senha\n";
        ModuloFinanceiro modulo;
        out << "4. módulo carregado: " << modulo.caminho() << "\n";
        modulo.DBSync(*conexao);
        out << "5. DBSync: conexão entregue ao módulo\n";
        // The module's database is found by name only after DBSync. When it is missing, the throw
        // ends the run through the catch below with exit code 1.
        Database* db = Database::Find(u"Data_Base"_s);
        if (!db) throw kelto::Exception(u"O módulo não tem o banco \"Data_Base\" depois do DBSync."_s);

        out << "6. entradas do módulo:\n";
        {
            // The readers get the host's return form on an empty file: only whether they exist is asked.
            const QString vazio = pasta.filePath(u"vazio.ret"_s);
            QFile(vazio).open(QIODevice::WriteOnly);
            // The form is published through objetosHost().retorno for the readers to use. It is
            // withdrawn below, before the form goes out of scope.
            TF_Processar_Retorno_Host form(*db, [&modulo](const QString& n) { return modulo.leitor(n); });
            form.Edit2->setText(vazio);
            objetosHost().retorno = &form;
            int disponiveis = 0;
            // Cycle entries are skipped. For each form entry a Cancel answer is queued first, so
            // the form it opens closes at once.
            for (const auto& e : frame::kEntradas) {
                if (e.tipo == frame::TipoEntrada::Ciclo) continue;
                const QString nome = QString::fromLatin1(e.nome.data(), qsizetype(e.nome.size()));
                if (e.tipo == frame::TipoEntrada::Formulario) dialogos.modal(ui::mrCancel);
                // An abort and a conversion error both mean the entry exists and ran, so both
                // count as available. Any other kelto::Exception is printed without counting.
                // Other exception types leave the loop and reach the outer catch.
                try {
                    chamaEntrada(modulo, e, true);
                    ++disponiveis;
                    out << "   " << nome << ": ok\n";
                } catch (const EAbort&) {
                    ++disponiveis;
                    out << "   " << nome << ": interrompida pelo módulo\n";
                } catch (const EConvertError&) {
                    ++disponiveis;  // a reader that needs a file header refuses the empty file
                    out << "   " << nome << ": arquivo vazio recusado (não tem o cabeçalho que o leitor lê)\n";
                } catch (const kelto::Exception& ex) {
                    out << "   " << nome << ": " << ex.Message() << "\n";
                }
                // Clearing after each entry keeps a queued answer or a dialog line from carrying
                // over to the next entry.
                dialogos.clear();
            }
            objetosHost().retorno = nullptr;
            QFile::remove(vazio);
            out << "   " << disponiveis << " de " << (frame::kTotalEntradas - 2) << " entradas disponíveis\n";
        }

        out << "7. pagamentos (lista de pagamentos, Enviar, senha de demonstração):\n";
        // Only the payments sent here, with their files, are passed on to the return step.
        const std::vector<Enviado> enviados = enviaPagamentosAprovados(modulo, *conexao, senha, out, falhas);
        mostraDialogos();
        out << "8. retornos (simulados: cada arquivo enviado respondido pelo simulador de banco no leiaute de retorno do banco):\n";
        leArquivosRetorno(modulo, *db, enviados, out, falhas);
        mostraDialogos();
        enviaBradescoNosOutrosLeiautes(modulo, *conexao, *db, senha, out, falhas);
        mostraDialogos();
        out << "9. cheques da conta " << kContaCheques
            << " (Banrisul, três por folha): numerados, impressos, versos, "
               "cópias, relação e recibos em arquivos:\n";
        imprimeCheques(modulo, *conexao, pasta.filePath(u"cheques"_s), out, falhas);
        mostraDialogos();
        out << "10. boletos (um lote por impressora) e duplicatas (QuillStone e Velmorada) em arquivos:\n";
        ImprimeBoletosEDuplicatasDemo(modulo, dialogos, pasta.filePath(u"boletos"_s), out, falhas);
        mostraDialogos();
        // LibExit is reached only when no step threw; on a throw the run returns 1 without calling
        // it.
        modulo.LibExit();
        out << "11. LibExit: módulo encerrado\n";
    } catch (const kelto::Exception& e) {
        out << "falha: " << e.Message() << "\n";
        out.flush();
        return 1;
    } catch (const std::exception& e) {
        out << "falha: " << QString::fromUtf8(e.what()) << "\n";
        out.flush();
        return 1;
    }
    if (pastaDada.isEmpty())
        out << "pasta temporária " << raiz << " removida (kelto demo <pasta> guarda os arquivos)\n";
    else
        out << "arquivos da demonstração em " << raiz << "\n";
    out.flush();
    // Unexpected dialogs and failures are counted separately, and either one makes the answer 1.
    return inesperados == 0 && falhas == 0 ? 0 : 1;
}

}  // namespace kelto::host
