// The payment list and the password dialog on a copy of the demo database: rights and buttons,
// password failure, cancellation, dispatch failures, the log report, file names and the updates
// that only a verified file makes.
#include "BaseEnvio.h"

#include "cnab240/GeradoresCNAB240.h"
#include "frame/U_Library.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "tests/support/Cnab240Checker.h"

#include <QDir>
#include <QFile>

namespace kelto::teste {
namespace {

using ui::MsgKind;

// Payment 301: Banrisul (41), account 3, generic CNAB 240 generator.
constexpr int kPagamento = 301;
constexpr int kConta = 3;

// The fixture owns the list form and adds helpers that read a payment's state back through the
// fixture's own connection.
class EnvioPagamento : public BaseEnvio {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the database, the directories and the dialog seam exist
        // before the export check.
        BaseEnvio::SetUp();
        // Keep the frame's entry points linked: the dispatch finds them among the program's exports.
        ASSERT_FALSE(frame::entradasNaoDisponiveis().contains(QStringLiteral("ex_gera_pagamento_eletronico_cnab240")));
        (void)&GeraPagamentoEletronicoCNAB240;
    }
    void TearDown() override
    {
        // The form is destroyed first, while the seam and the Data_Base connection it was opened
        // on still exist.
        form_.reset();
        BaseEnvio::TearDown();
    }

    // This replaces any previous form and publishes it through the global
    // F_Enviar_Pagamento_Banco. In these tests, option 0 is the list where Send is enabled and
    // option 1 the one where Cancel is.
    TF_Enviar_Pagamento_Banco& abreLista(int opcao = 0)
    {
        form_ = std::make_unique<TF_Enviar_Pagamento_Banco>();
        F_Enviar_Pagamento_Banco = form_.get();
        // The option is set before show(), so the first load already sees it.
        form_->TavrikRadioGroup1->setItemIndex(opcao);
        form_->show();  // FormShow loads the list
        return *form_;
    }
    // This places the list's cursor on the payment. It fails the test when the loaded list lacks
    // it, as it does for 301 once 301 has been sent.
    void escolhe(int pagamento) { ASSERT_TRUE(form_->Q_Pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), pagamento)); }
    // The password dialog: types the password and presses OK; closes it if it stayed open.
    void digitaSenha(const QString& senha)
    {
        // The script is queued for the next modal dialog the seam meets, so it runs only when Send
        // or Cancel opens the password dialog.
        roteiro.modal([senha](ui::Form& f) {
            auto& s = static_cast<TF_Enviar_Pagamento_Banco_Senha&>(f);
            s.Edit1->setText(senha);
            s.B_OK->click();
            // A dialog that stays open, as it does after a wrong password, is closed here so that
            // the button's click() can return.
            if (s.isVisible()) s.B_Cancela->click();
        });
    }
    QString situacao(int pagamento)
    {
        return valor(QStringLiteral("select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                         .arg(pagamento))
            .toString();
    }
    // File names only. The list is empty when nothing was written to that account's directory.
    QStringList arquivos(int conta) { return QDir(dirRemessa(conta)).entryList(QDir::Files); }
    qint64 contadores()
    {
        // Every account's counter is summed, with null counted as 0, so one value shows whether
        // any counter moved.
        return valor(
                   QStringLiteral("select sum(NVL(SEQUENCIAL_PAGA_ELETRONICO,0)) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"))
            .toLongLong();
    }

    std::unique_ptr<TF_Enviar_Pagamento_Banco> form_;
};

// Each case reconnects as its user before opening a fresh list, so the buttons reflect that user's
// rights.
TEST_F(EnvioPagamento, RightsAndButtons)
{
    struct Caso {
        const char* usuario;
        int opcao;
        bool semLinhas;
        bool enviar, cancelar;
    } casos[] = {
        {"FINANCEIRO", 0, false, true, false}, {"FINANCEIRO", 1, false, false, true},
        {"FINANCEIRO", 0, true, false, false},  // an empty list disables both
        {"CONSULTA", 0, false, false, false},   // envia_banco 0
        {"CONSULTA", 1, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 opção %2%3").arg(c.usuario).arg(c.opcao).arg(c.semLinhas ? " vazia" : "").toStdString());
        conecta(QString::fromLatin1(c.usuario));
        if (c.semLinhas) exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'P' WHERE SITUACAO = 'A'"));
        TF_Enviar_Pagamento_Banco& f = abreLista(c.opcao);
        EXPECT_EQ(f.b_enviar->isEnabled(), c.enviar);
        EXPECT_EQ(f.b_cancelar->isEnabled(), c.cancelar);
        if (c.semLinhas) exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A' WHERE SITUACAO = 'P'"));
        // The form goes before the next case replaces the connection under it.
        form_.reset();
    }
}

// A filter that empties the list leaves no current payment: neither Send nor Cancel can be
// pressed (Cancel once said "Envio cancelado" with nothing changed); lifted, they come back.
TEST_F(EnvioPagamento, AListEmptiedByItsFilterDisablesSendAndCancel)
{
    for (int opcao : {0, 1}) {
        SCOPED_TRACE(opcao);
        TF_Enviar_Pagamento_Banco& f = abreLista(opcao);
        ASSERT_TRUE(opcao == 0 ? f.b_enviar->isEnabled() : f.b_cancelar->isEnabled());
        // The filter matches no payment, which the ASSERT below checks, so the dataset has no
        // current row.
        f.Q_Pagamento.setFilter(QStringLiteral("SEQUENCIAL_PAGAMENTO = 0"));
        f.Q_Pagamento.setFiltered(true);
        ASSERT_TRUE(f.Q_Pagamento.IsEmpty());
        EXPECT_FALSE(f.b_enviar->isEnabled());
        EXPECT_FALSE(f.b_cancelar->isEnabled());
        // Roteiro fails the test on any dialog it was not told to expect, so these clicks pass
        // only if neither button opens anything.
        f.b_cancelar->click();  // nothing happens: no dialog is expected
        f.b_enviar->click();
        // With the filter lifted, the buttons again follow the option: Send for 0, Cancel for 1.
        f.Q_Pagamento.setFiltered(false);
        EXPECT_EQ(f.b_enviar->isEnabled(), opcao == 0);
        EXPECT_EQ(f.b_cancelar->isEnabled(), opcao == 1);
        form_.reset();
    }
}

// After the password dialog, sent or cancelled, the list is read again on the payment that was
// current, not on its first row; a payment that left the list gives its place to the next one.
TEST_F(EnvioPagamento, TheListKeepsItsPaymentAfterThePasswordDialog)
{
    TF_Enviar_Pagamento_Banco& f = abreLista();
    ASSERT_GE(f.Q_Pagamento.RecordCount(), 3);
    // Starting from the last row makes a reload that falls back to the first row visible as a
    // change of payment.
    f.Q_Pagamento.Last();
    const QVariant ultimo = f.Q_Pagamento.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsVariant();
    // The dialog closed by Cancel: nothing sent, the same payment.
    roteiro.modal([](ui::Form& d) { static_cast<TF_Enviar_Pagamento_Banco_Senha&>(d).B_Cancela->click(); });
    f.b_enviar->click();
    // A pending count of 0 shows the queued script was used, so the password dialog did open.
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(f.Q_Pagamento.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsVariant(), ultimo);
    EXPECT_GT(f.Q_Pagamento.RecNo(), 1);

    // Payment 301 sent: it leaves the list, and the row in its place is current.
    escolhe(kPagamento);
    // The row number of 301 and the payment that follows it are kept. After 301 is sent and leaves
    // the list, that same row number should hold the following payment.
    const int linha = f.Q_Pagamento.RecNo();
    ASSERT_GT(linha, 1);
    f.Q_Pagamento.Next();
    const QVariant seguinte = f.Q_Pagamento.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsVariant();
    // The cursor is moved back to 301, because Next moved it away.
    escolhe(kPagamento);
    digitaSenha(kSenhaDemo);
    // The answer for the success message that reports the generated file.
    roteiro.answer(ui::mrOk);  // "Arquivo ... gerado !"
    f.b_enviar->click();
    EXPECT_EQ(roteiro.pending(), 0);
    ASSERT_EQ(situacao(kPagamento), QStringLiteral("E"));
    EXPECT_EQ(f.Q_Pagamento.RecNo(), linha);
    EXPECT_EQ(f.Q_Pagamento.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsVariant(), seguinte);
}

// After a wrong password, the payment stays approved and account 3's directory stays empty.
TEST_F(EnvioPagamento, WrongPasswordKeepsTheDialogAndChangesNothing)
{
    abreLista();
    escolhe(kPagamento);
    digitaSenha(QStringLiteral("errada"));
    roteiro.expectMessage(MsgKind::Error, QStringLiteral("Senha inválida !"));
    form_->b_enviar->click();
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(situacao(kPagamento), QStringLiteral("A"));
    EXPECT_TRUE(arquivos(kConta).isEmpty());
}

TEST_F(EnvioPagamento, CancellationReturnsThePaymentToApproved)
{
    abreLista(1);
    // In the option-1 list, 503 is sent back to 'A' by Cancel once the password is accepted.
    escolhe(503);
    digitaSenha(kSenhaDemo);
    roteiro.expectMessage(MsgKind::Information, QStringLiteral("Operação de envio cancelada !"));
    form_->b_cancelar->click();
    EXPECT_EQ(situacao(503), QStringLiteral("A"));
}

// The bank's REMESSA_PAGAMENTO_ELETRONICO names the entry point the dispatch calls. The only case
// that generates is listed last, because a sent payment leaves the list and the later cases could
// not locate 301.
TEST_F(EnvioPagamento, DispatchAcceptsOnlyTheGeneratorEntryPoints)
{
    struct Caso {
        const char* nome;
        bool gera;
    } casos[] = {
        {"", false},
        {"DBSync", false},  // exported, but no generator
        {"ex_enviar_pagamento_banco", false},
        {"EX_GERA_PAGAMENTO_ELETRONICO_CNAB240", false},  // the lookup is case-sensitive
        {"ex_gera_pagamento_eletronico_xyz", false},
        {"  ex_gera_pagamento_eletronico_cnab240  ", true},  // the query trims it
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Bank 41 is Banrisul, the bank of payment 301, so each case changes only the generator
        // that 301 dispatches to.
        exec(QStringLiteral("UPDATE KELTO_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = '%1' WHERE CODIGO_BANCO = 41")
                 .arg(QString::fromLatin1(c.nome)));
        abreLista();
        escolhe(kPagamento);
        digitaSenha(kSenhaDemo);
        if (c.gera)
            roteiro.answer(ui::mrOk);  // "Arquivo ... gerado !"
        else
            roteiro.expectMessage(MsgKind::Error, QStringLiteral("Não foi possível gerar o arquivo de remessa!"));
        form_->b_enviar->click();
        EXPECT_EQ(roteiro.pending(), 0);
        EXPECT_EQ(situacao(kPagamento), c.gera ? QStringLiteral("E") : QStringLiteral("A"));
        // Each case reopens the list, so the next send reads the name just stored.
        form_.reset();
    }
    // The generator's C++ function name is not an accepted entry point: resolving it throws
    // ErroCarregandoDll.
    EXPECT_THROW(ResolveGerador(QStringLiteral("GeraPagamentoEletronicoCNAB240")), ErroCarregandoDll);
}

TEST_F(EnvioPagamento, ProblemsInTheLogStopTheSendWithTheReport)
{
    // Giving every title of payment 301 a DATA_BAIXA makes the log check record "Título já está
    // liquidado!", which stops the send.
    exec(QStringLiteral(
             "UPDATE KELTO_FIN.TITULO_PAGAR SET DATA_BAIXA = 45000 WHERE SEQUENCIAL_TITULO_PAGAR IN "
             "(SELECT SEQUENCIAL_TITULO_PAGAR FROM KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1)")
             .arg(kPagamento));
    const qint64 antes = contadores();
    abreLista();
    escolhe(kPagamento);
    QStringList titulos;
    // Previews are captured rather than shown. Exactly one report, the inconsistency report, is
    // expected.
    roteiro.onPreview = [&](ui::Printable& p) { titulos << p.title(); };
    digitaSenha(kSenhaDemo);
    roteiro.expectMessage(MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
    form_->b_enviar->click();
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Inconsistências Arquivo Remessa Pag-For")});
    EXPECT_GE(
        valor(QStringLiteral("select count(*) from KELTO_FIN__LOG_REMESSA_PAGFOR where OBSERVACAO = 'Título já está liquidado!'"))
            .toInt(),
        1);
    EXPECT_EQ(situacao(kPagamento), QStringLiteral("A"));
    EXPECT_TRUE(arquivos(kConta).isEmpty());
    // A refused send advances no account's counter and writes no file.
    EXPECT_EQ(contadores(), antes);
}

// A refused send leaves the password dialog open for the clerk, but without the password: it has
// done its work, and is not left typed in a dialog on screen.
TEST_F(EnvioPagamento, ARefusedSendLeavesTheDialogOpenWithThePasswordCleared)
{
    exec(QStringLiteral(
             "UPDATE KELTO_FIN.TITULO_PAGAR SET DATA_BAIXA = 45000 WHERE SEQUENCIAL_TITULO_PAGAR IN "
             "(SELECT SEQUENCIAL_TITULO_PAGAR FROM KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1)")
             .arg(kPagamento));
    abreLista();
    escolhe(kPagamento);
    roteiro.onPreview = [](ui::Printable&) {};
    bool aberto = false;
    // The sentinel text remains if the script never ran, so the check on ficou also shows whether
    // the dialog opened.
    QString ficou = QStringLiteral("<não visto>");
    roteiro.modal([&](ui::Form& f) {
        auto& s = static_cast<TF_Enviar_Pagamento_Banco_Senha&>(f);
        s.Edit1->setText(kSenhaDemo);
        s.B_OK->click();
        // Visibility and text are read right after OK, before the script closes the dialog.
        aberto = s.isVisible();
        ficou = s.Edit1->text();
        if (s.isVisible()) s.B_Cancela->click();
    });
    roteiro.expectMessage(MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
    form_->b_enviar->click();
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_TRUE(aberto);
    // An empty string means the password field was cleared after the refusal.
    EXPECT_EQ(ficou, QString());
    EXPECT_EQ(situacao(kPagamento), QStringLiteral("A"));
}

TEST_F(EnvioPagamento, FileNameDailyNumberAndTheUpdatesOfAVerifiedFile)
{
    // Two files already recorded for the payment date: 01 and 02.
    exec(QStringLiteral(
             "UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = CASE SEQUENCIAL_PAGAMENTO WHEN 501 THEN 'PG010101' "
             "ELSE 'PG010102' END, DATA_PAGAMENTO = (SELECT DATA_PAGAMENTO FROM KELTO_FIN.PAGAMENTO_ELETRONICO WHERE "
             "SEQUENCIAL_PAGAMENTO = %1) WHERE SEQUENCIAL_PAGAMENTO IN (501, 503)")
             .arg(kPagamento));
    const qint64 antes = contadores();
    const QString caminho = dirRemessa(kConta) + QStringLiteral("PG050303.REM");
    abreLista();
    escolhe(kPagamento);
    digitaSenha(kSenhaDemo);
    roteiro.expectMessage(MsgKind::Information, QStringLiteral("Arquivo ") + caminho + QStringLiteral(" gerado !"));
    form_->b_enviar->click();
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(situacao(kPagamento), QStringLiteral("E"));
    EXPECT_EQ(valor(QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                        .arg(kPagamento))
                  .toString(),
              QStringLiteral("PG050303"));
    const qint64 linhasParametro =
        valor(QStringLiteral("select count(*) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO")).toLongLong();
    // Each row of the parameter table advances by exactly one, so the sum rises by the row count.
    EXPECT_EQ(contadores(), antes + linhasParametro);  // every account's counter advances
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // VerificaCnab240 lists the problems it finds; an empty list means the written file passes its
    // checks.
    EXPECT_EQ(teste::VerificaCnab240(f.readAll()), QStringList{});
}

TEST_F(EnvioPagamento, AnExistingNameAsksForAnotherAndCancellingStops)
{
    // An empty file already holds the name the send proposes here, so the warning appears and a
    // file dialog follows.
    const QString caminho = dirRemessa(kConta) + QStringLiteral("PG050300.REM");
    QFile existente(caminho);
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.close();
    abreLista();
    escolhe(kPagamento);
    digitaSenha(kSenhaDemo);
    roteiro.expectMessage(MsgKind::Warning, QStringLiteral("O arquivo ") + caminho
                                                + QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"));
    // The file dialog is cancelled: the send stops, the payment stays 'A' and only the file made
    // here remains.
    roteiro.cancelFile();
    form_->b_enviar->click();
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(situacao(kPagamento), QStringLiteral("A"));
    EXPECT_EQ(arquivos(kConta), QStringList{QStringLiteral("PG050300.REM")});
}

// The name part of the path is upper-cased on disk; NOME_ARQUIVO holds that name, so the file
// the payment points to is the file that exists.
TEST_F(EnvioPagamento, ANameTypedInTheDialogIsStoredAsItIsOnDisk)
{
    struct Caso {
        const char* digitado;  // in the account's directory
        const char* noDisco;
        const char* nomeArquivo;
    } casos[] = {
        {"pg0503ab.rem", "PG0503AB.REM", "PG0503AB"},
        {"remessa_extra", "REMESSA_EXTRA.REM", "REMESSA_EXTRA"},  // the dialog adds the extension
        {"Lote.Marco.txt", "LOTE.MARCO.TXT", "LOTE.MARCO"},
    };
    // This occupied name makes every case go through the warning and the file dialog.
    const QString ocupado = dirRemessa(kConta) + QStringLiteral("PG050300.REM");
    QFile existente(ocupado);
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.close();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // Each case starts from an approved 301 with no stored name, since the case before it sent
        // 301.
        exec(QStringLiteral(
                 "UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL WHERE SEQUENCIAL_PAGAMENTO = %1")
                 .arg(kPagamento));
        // Any script left over from the case before is dropped, so a leftover cannot be consumed
        // by this case's dialogs.
        roteiro.clear();
        const QString gravado = dirRemessa(kConta) + QString::fromLatin1(c.noDisco);
        abreLista();
        escolhe(kPagamento);
        digitaSenha(kSenhaDemo);
        roteiro.expectMessage(MsgKind::Warning, QStringLiteral("O arquivo ") + ocupado
                                                    + QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"));
        roteiro.chooseFile(dirRemessa(kConta) + QString::fromLatin1(c.digitado));
        roteiro.expectMessage(MsgKind::Information, QStringLiteral("Arquivo ") + gravado + QStringLiteral(" gerado !"));
        form_->b_enviar->click();
        EXPECT_EQ(roteiro.pending(), 0);
        EXPECT_TRUE(QFile::exists(gravado));
        // Only the upper-cased name exists on disk; the name as typed does not.
        EXPECT_FALSE(QFile::exists(dirRemessa(kConta) + QString::fromLatin1(c.digitado)));
        EXPECT_EQ(situacao(kPagamento), QStringLiteral("E"));
        EXPECT_EQ(valor(QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                            .arg(kPagamento))
                      .toString(),
                  QString::fromLatin1(c.nomeArquivo));
        form_.reset();
    }
    // Each case's file plus the occupied one.
    EXPECT_EQ(arquivos(kConta).size(), int(std::size(casos)) + 1);
}

TEST_F(EnvioPagamento, AMissingDirectoryStopsBeforeThePassword)
{
    // Only account 3's directory is changed; the other accounts keep the directories made in
    // SetUp.
    exec(
        QStringLiteral(
            "UPDATE KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = '/nao/existe/' WHERE SEQUENCIAL_CONTA_CORRENTE = %1")
            .arg(kConta));
    abreLista();
    escolhe(kPagamento);
    // No password script is queued, so a password dialog would fail the test: the directory check
    // has to come first.
    roteiro.expectMessage(MsgKind::Information, QStringLiteral("O diretório /nao/existe/ não existe. Favor verificar."));
    form_->b_enviar->click();
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(situacao(kPagamento), QStringLiteral("A"));
}

// The dialog is built without a list or a fixture. RetZero pads on the left with zeros up to the
// width, and returns a longer text as it is: "123456" stays whole at width 5. RetSpace pads on the
// right with spaces.
TEST(RetZeroRetSpace, PadAndNeverCut)
{
    TF_Enviar_Pagamento_Banco_Senha s;
    EXPECT_EQ(s.RetZero(QStringLiteral("123"), 5), QStringLiteral("00123"));
    EXPECT_EQ(s.RetZero(QStringLiteral("123456"), 5), QStringLiteral("123456"));
    EXPECT_EQ(s.RetSpace(QStringLiteral("AB"), 4), QStringLiteral("AB  "));
    EXPECT_EQ(s.Edit1->maxLength(), 15);
    EXPECT_EQ(s.Edit1->echoMode(), QLineEdit::Password);
}

}  // namespace
}  // namespace kelto::teste
