// The keyboard as a clerk uses it, with real key events and Qt's real message boxes: Enter in a
// message box shown over a form that previews keys answers that box only (the form's own Enter
// handler does not run again behind it); the payment list opens with the focus in its grid; Esc
// closes a search dialog wherever its focus is.
#include "platform/ui/QtDialogs.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "printing/U_Impressao_Cheque_Adiciona_Tovrena.h"
#include "printing/U_Impressao_Cheque_Modifica_Tovrena.h"
#include "printing/U_Impressao_Cheque_Tovrena.h"
#include "printing/U_Impressao_Cheque_Tovrena_Numero.h"
#include "printing/U_Relatorio_Recibo.h"
#include "shared/C_Detail_Grid.h"
#include "shared/C_Filter.h"
#include "shared/C_Form.h"
#include "shared/C_Form5.h"
#include "shared/C_PesquisaGlobal.h"
#include "shared/C_PesquisaGlobal2.h"
#include "shared/C_PesquisaGlobal5.h"
#include "shared/C_PesquisaGlobal5Report.h"
#include "shared/C_Print_Form.h"
#include "shared/U_Erro.h"
#include "shared/U_ProcessarContabilizacaoInconsistencia.h"
#include "tests/snapshots/BaseFormularios.h"
#include "tests/support/Mnemonicos.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace kelto::teste {
namespace {

// A clerk at the keyboard in front of Qt's real dialogs. Every message box that comes up is
// activated, its text noted and Enter typed into its focused control; a box still open after its
// Enter is noted and closed. After four boxes the clerk stops typing and only closes them, so a
// fault that stacks boxes ends. A modal form that comes up is handed to naForma once.
class Atendente : public QObject {
public:
    Atendente()
    {
        relogio_.setInterval(0);
        connect(&relogio_, &QTimer::timeout, this, &Atendente::olha);
        relogio_.start();
    }

    QStringList caixas;  // the texts of the boxes, in the order they came up
    int ficaramAbertas = 0;
    std::function<void(ui::Form&)> naForma;

private:
    void olha()
    {
        QWidget* topo = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(topo)) return responde(box);
        auto* f = qobject_cast<ui::Form*>(topo);
        if (f && naForma && !formas_.contains(f)) {
            formas_ << f;
            auto acao = naForma;
            acao(*f);
        }
    }

    void responde(QMessageBox* box)
    {
        for (const QPointer<QMessageBox>& b : emCurso_)
            if (b == box) return;  // its Enter is still being handled further up
        emCurso_ << box;
        caixas << box->text();
        QPointer<QMessageBox> vivo(box);
        if (caixas.size() <= 4) {
            QApplication::setActiveWindow(box);
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco && foco->window() == box ? foco : static_cast<QWidget*>(box), Qt::Key_Return);
        }
        if (vivo && vivo->isVisible()) {
            if (caixas.size() <= 4) ++ficaramAbertas;
            vivo->reject();
        }
    }

    QTimer relogio_;
    QList<QPointer<QMessageBox>> emCurso_;
    QList<ui::Form*> formas_;
};

// The seam for these tests: Qt's message boxes, and a modal form shown in place (its modal state
// without a loop of its own) so the test drives it.
class Teclado : public ui::QtDialogs {
public:
    std::function<void(ui::Form&)> naForma;
    ui::ModalResult showModal(ui::Form& f) override
    {
        f.beginModal();
        ativa(f);
        if (naForma) naForma(f);
        return f.endModal();
    }
    static void ativa(ui::Form& f)
    {
        f.show();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
    }
};

class Formularios : public Fotos {};

// The first control of the form that takes the focus (the form itself when none does).
QWidget* PrimeiroFoco(ui::Form& f)
{
    for (QWidget* w : f.findChildren<QWidget*>())
        if (w->isVisibleTo(&f) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->isWindow()) return w;
    return &f;
}

// Over every form that previews keys, Enter in a message box closes that box, and the form's key
// handler sees none of it; Enter typed in the form afterwards reaches the handler as before.
TEST_F(Formularios, EnterInAMessageBoxOverAFormThatPreviewsKeysAnswersTheBoxOnly)
{
    auto cheque = std::make_unique<TF_Impressao_Cheque_Tovrena>();
    Query bancos;
    bancos.setDatabaseName(u"Data_Base"_s);
    bancos.SQL.Add(u"select CODIGO_BANCO, NOME from KELTO_FIN.BANCO"_s);
    bancos.Open();

    struct Caso {
        QString nome;
        std::function<std::unique_ptr<ui::Form>()> cria;
    };
    const QList<Caso> casos = {
        {u"TF_Single_Form"_s, [] { return std::make_unique<TF_Single_Form>(); }},
        {u"TF_Single_Form5"_s, [] { return std::make_unique<TF_Single_Form5>(); }},
        {u"TFilter"_s, [] { return std::make_unique<TFilter>(); }},
        {u"TF_Print_Form"_s, [] { return std::make_unique<TF_Print_Form>(); }},
        {u"TF_ProcessarContabilizacaoInconsistencia"_s,
         [] { return std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(); }},
        {u"TF_Enviar_Pagamento_Banco"_s, [] { return std::make_unique<TF_Enviar_Pagamento_Banco>(); }},
        {u"TF_Enviar_Pagamento_Banco_Senha"_s, [] { return std::make_unique<TF_Enviar_Pagamento_Banco_Senha>(); }},
        {u"TF_Impressao_Cheque_Tovrena_Numero"_s,
         [&] { return std::make_unique<TF_Impressao_Cheque_Tovrena_Numero>(cheque.get()); }},
        {u"TF_Impressao_Cheque_Adiciona_Tovrena"_s,
         [&] { return std::make_unique<TF_Impressao_Cheque_Adiciona_Tovrena>(cheque.get()); }},
        {u"TF_Relatorio_Recibo"_s, [&] { return std::make_unique<TF_Relatorio_Recibo>(cheque.get()); }},
    };
    ui::QtDialogs qt;
    ui::ScopedDialogs seam(qt);
    auto confere = [&](ui::Form& f, const QString& nome) {
        SCOPED_TRACE(nome.toStdString());
        ASSERT_TRUE(f.keyPreview());
        ASSERT_TRUE(f.OnKeyPress);
        Atendente clerk;  // from here on: a box the form shows by itself would otherwise wait forever
        Teclado::ativa(f);
        ASSERT_EQ(clerk.caixas, QStringList{});
        QWidget* foco = PrimeiroFoco(f);
        foco->setFocus();
        ASSERT_EQ(QApplication::activeWindow(), &f);
        int vistas = 0;
        const auto original = f.OnKeyPress;
        f.OnKeyPress = [&vistas, original](QChar& key) {
            if (key == u'\r') ++vistas;
            original(key);
        };
        const ui::ModalResult r = ui::MessageDlg(u"Senha inválida !"_s, ui::MsgKind::Error, ui::mbOKOnly);
        EXPECT_EQ(r, ui::mrOk);
        EXPECT_EQ(clerk.caixas, QStringList{u"Senha inválida !"_s});
        EXPECT_EQ(clerk.ficaramAbertas, 0);
        EXPECT_EQ(vistas, 0) << "the form's key handler ran for the box's Enter";
        // The form's own Enter is the form's again.
        f.OnKeyPress = [&vistas](QChar& key) {
            if (key == u'\r') ++vistas;
            key = QChar();
        };
        QApplication::setActiveWindow(&f);
        QWidget* agora = QApplication::focusWidget();
        QTest::keyClick(agora ? agora : &f, Qt::Key_Return);
        EXPECT_EQ(vistas, 1);
        f.OnKeyPress = original;
        f.hide();
    };
    for (const Caso& c : casos) {
        auto f = c.cria();
        confere(*f, c.nome);
    }
    confere(*cheque, u"TF_Impressao_Cheque_Tovrena"_s);

    // The detail-grid dialogs preview keys too; they are shown on a record of a data set.
    struct Detalhe {
        QString nome;
        std::function<std::unique_ptr<TF_Detail_Grid>()> cria;
        DataSet* registro;
    };
    const QList<Detalhe> detalhes = {
        {u"TF_Detail_Grid"_s, [] { return std::make_unique<TF_Detail_Grid>(); }, &bancos},
        {u"TF_Impressao_Cheque_Modifica_Tovrena"_s,
         [&] { return std::make_unique<TF_Impressao_Cheque_Modifica_Tovrena>(cheque.get()); }, &cheque->TB_Work_Cheque},
    };
    for (const Detalhe& d : detalhes) {
        auto f = d.cria();
        Teclado modal;
        modal.naForma = [&](ui::Form& aberta) { confere(aberta, d.nome); };
        ui::ScopedDialogs s(modal);
        f->ConsultaRegistro(*d.registro);
    }
}

// A wrong password with Enter, and Enter on the error box: one box, the dialog open for a retry.
TEST_F(Formularios, EnterOnTheWrongPasswordBoxDoesNotTryThePasswordAgain)
{
    abreLista();
    ui::QtDialogs qt;
    ui::ScopedDialogs seam(qt);
    TF_Enviar_Pagamento_Banco_Senha senha;
    senha.status = u"E"_s;
    Teclado::ativa(senha);
    senha.Edit1->setFocus();
    QTest::keyClicks(senha.Edit1, u"errada"_s);
    Atendente clerk;
    QTest::keyClick(senha.Edit1, Qt::Key_Return);
    EXPECT_EQ(clerk.caixas, QStringList{u"Senha inválida !"_s});
    EXPECT_EQ(clerk.ficaramAbertas, 0);
    EXPECT_TRUE(senha.isVisible());
    EXPECT_EQ(senha.focusWidget(), senha.Edit1);  // ready for the retry
}

// A real send through the keyboard: the password typed with Enter, then Enter on "Arquivo …
// gerado !" closes that box, and the payment is sent once (no "already sent" box behind it).
TEST_F(Formularios, EnterOnTheFileGeneratedBoxSendsThePaymentOnce)
{
    TF_Enviar_Pagamento_Banco& lista = abreLista();
    Teclado teclado;
    ui::ScopedDialogs seam(teclado);
    Atendente clerk;
    teclado.naForma = [](ui::Form& f) {
        auto& s = static_cast<TF_Enviar_Pagamento_Banco_Senha&>(f);
        s.Edit1->setFocus();
        QTest::keyClicks(s.Edit1, kSenha);
        QTest::keyClick(s.Edit1, Qt::Key_Return);
    };
    lista.b_enviar->click();
    const QString remessa = dirRemessa() + u"PG050300.REM"_s;
    EXPECT_EQ(clerk.caixas, QStringList{u"Arquivo "_s + remessa + u" gerado !"_s});
    EXPECT_EQ(clerk.ficaramAbertas, 0);
    EXPECT_TRUE(QFile::exists(remessa));
    EXPECT_EQ(inteiro(QStringLiteral("select count(*) from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1 "
                                     "and SITUACAO = 'E'")
                          .arg(kPagamento)),
              1);
}

// The list opens with the focus in its grid: the arrow keys move through the payments at once.
TEST_F(Formularios, ThePaymentListOpensWithTheFocusInItsGrid)
{
    TF_Enviar_Pagamento_Banco& lista = abreLista();
    QApplication::setActiveWindow(&lista);
    QApplication::processEvents();
    ASSERT_GT(lista.Q_Pagamento.RecordCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), lista.DBGrid1);
    lista.Q_Pagamento.First();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(lista.Q_Pagamento.RecNo(), 2);
}

// A clerk without a mouse on an open form: Tab from the first control visits the controls that
// take the focus (a grid keeps Tab for its cells, so the walk ends there), and every button, radio
// and check box answers its Alt mnemonic. Answers what the keyboard cannot reach.
QStringList ForaDoTeclado(ui::Form& f)
{
    QStringList fora;
    auto nome = [](QWidget* w) {
        return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    };
    auto visivel = [&f](QWidget* w) { return !w->isWindow() && w->isVisibleTo(&f) && w->isEnabled(); };
    QApplication::setActiveWindow(&f);
    QWidget* primeiro = PrimeiroFoco(f);
    primeiro->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QSet<QWidget*> visitados;
    for (int i = 0; i < 200; ++i) {
        QWidget* foco = QApplication::focusWidget();
        if (!foco || visitados.contains(foco)) break;
        visitados.insert(foco);
        if (auto* grade = qobject_cast<QAbstractItemView*>(foco); grade && grade->tabKeyNavigation()) break;
        QTest::keyClick(foco, Qt::Key_Tab);
        QApplication::processEvents();
    }
    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (!visivel(w)) continue;
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (b && !b->text().isEmpty()) {
            // Its mnemonic, typed where the focus is; the handler swapped for a count meanwhile.
            const int tecla = TeclaMnemonico(b->text());
            if (!tecla && !visitados.contains(w) && qobject_cast<QRadioButton*>(w)) {
                // A radio of a group: Tab stops at the checked one, the arrows move to the others.
                bool pelasSetas = false;
                for (QWidget* irmao : visitados)
                    if (qobject_cast<QRadioButton*>(irmao) && irmao->parentWidget() == w->parentWidget()) {
                        for (Qt::Key seta : {Qt::Key_Right, Qt::Key_Down}) {
                            irmao->setFocus(Qt::TabFocusReason);
                            for (int i = 0; i < 4 && !pelasSetas; ++i) {
                                QTest::keyClick(QApplication::focusWidget(), seta);
                                pelasSetas = QApplication::focusWidget() == w;
                            }
                        }
                        static_cast<QAbstractButton*>(irmao)->click();  // the group's choice as it was
                        break;
                    }
                if (!pelasSetas)
                    fora << u"%1 \"%2\": no mnemonic, not reached by Tab nor by the arrows"_s.arg(nome(w), b->text());
                continue;
            }
            if (!tecla) {
                if (!visitados.contains(w)) fora << u"%1 \"%2\": no mnemonic, not reached by Tab"_s.arg(nome(w), b->text());
                continue;
            }
            int cliques = 0;
            auto* clicavel = dynamic_cast<ui::Clickable*>(b);
            std::function<void()> antes;
            ui::ModalResult resultado = ui::mrNone;
            QMetaObject::Connection contador;
            if (clicavel) {
                antes = clicavel->OnClick;
                resultado = clicavel->ModalResultOnClick;
                clicavel->OnClick = [&cliques] { ++cliques; };
                clicavel->ModalResultOnClick = ui::mrNone;
            } else {
                contador = QObject::connect(b, &QAbstractButton::clicked, [&cliques] { ++cliques; });
            }
            QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f);
            QTest::keyClick(foco, Qt::Key(tecla), Qt::AltModifier);
            QTest::qWait(200);  // a mnemonic clicks after its animation
            const bool focou = QApplication::focusWidget() == b;
            if (clicavel) {
                clicavel->OnClick = antes;
                clicavel->ModalResultOnClick = resultado;
            } else {
                QObject::disconnect(contador);
            }
            if (cliques != 1 && !focou)
                fora << u"%1 \"%2\": Alt+%3 does not reach it"_s.arg(nome(w), b->text(), QKeySequence(tecla).toString());
            continue;
        }
        if ((w->focusPolicy() & Qt::TabFocus) && !visitados.contains(w) && !qobject_cast<QAbstractButton*>(w)) {
            // An input control the walk did not reach: a label's mnemonic may lead to it.
            bool porRotulo = false;
            for (QLabel* l : f.findChildren<QLabel*>())
                if (l->buddy() == w && TeclaMnemonico(l->text())) porRotulo = true;
            if (!porRotulo)
                fora << u"%1 (%2): not reached by Tab nor by a label's mnemonic"_s.arg(
                    nome(w), QString::fromLatin1(w->metaObject()->className()));
        }
    }
    return fora;
}

// Every form of the module that is not the cheque form (its own keyboard test lives with it) by
// keyboard alone: the payment list, the password dialog, the four search dialogs, the error
// display and the list of posting inconsistencies. The host's main window and login are walked
// in host_test.
TEST_F(Formularios, EveryActionOfAFormIsReachableByTheKeyboard)
{
    const QString sql = u"select CODIGO_FORNECEDOR, RAZAO_SOCIAL, CIDADE, UF, CGC from KELTO_MAT.FORNECEDOR"_s;
    Teclado t;
    QStringList fora;
    QString atual;
    t.naForma = [&](ui::Form& aberta) {
        for (const QString& m : ForaDoTeclado(aberta)) fora << atual + u": "_s + m;
        aberta.setModalResult(ui::mrCancel);
    };
    ui::ScopedDialogs s(t);
    {
        atual = u"TF_Enviar_Pagamento_Banco"_s;
        TF_Enviar_Pagamento_Banco& lista = abreLista();
        QApplication::setActiveWindow(&lista);
        for (const QString& m : ForaDoTeclado(lista)) fora << atual + u": "_s + m;
        atual = u"TF_Enviar_Pagamento_Banco_Senha"_s;
        TF_Enviar_Pagamento_Banco& outra = abreLista();  // payment 301 current again
        outra.b_enviar->click();
    }
    {
        atual = u"TF_PesquisaGlobal"_s;
        TF_PesquisaGlobal g;
        g.Query.SQL.Add(sql + u" where Upper(RAZAO_SOCIAL) like :WordSearch"_s);
        g.ResultField = 2;
        g.WordSearch = true;
        g.Open();
    }
    {
        atual = u"TF_PesquisaGlobal2"_s;
        TF_PesquisaGlobal2 g;
        g.Open(sql, 1, 2, 1, pgWordSearch);
    }
    {
        atual = u"TF_PesquisaGlobal5"_s;
        TF_PesquisaGlobal5 g;
        g.Open(sql, 1, 2, 1, pgWordSearch, u"RAZAO_SOCIAL"_s);
    }
    {
        atual = u"TF_PesquisaGlobal5Report"_s;
        TF_PesquisaGlobal5Report g;
        g.parametrosPesquisa.Sql =
            u"select 0 as SEL, CODIGO_FORNECEDOR, RAZAO_SOCIAL, CIDADE, UF, CGC from KELTO_MAT.FORNECEDOR"_s;
        g.parametrosPesquisa.utilizaMultiplasSelecao = true;
        g.parametrosPesquisa.ResultField = 2;
        g.Open();
    }
    {
        atual = u"TF_Erro"_s;
        TF_Erro e;
        e.Memo1->setPlainText(u"Não foi possível gravar o pagamento."_s);
        e.ShowModal();
    }
    {
        atual = u"TF_ProcessarContabilizacaoInconsistencia"_s;
        TF_ProcessarContabilizacaoInconsistencia l;
        Teclado::ativa(l);
        for (const QString& m : ForaDoTeclado(l)) fora << atual + u": "_s + m;
    }
    for (const QString& m : fora) ADD_FAILURE() << m.toStdString();
}

// Esc closes each search dialog (Cancela) with the focus in any of its controls.
TEST_F(Formularios, EscClosesASearchDialogWhereverTheFocusIs)
{
    const QString sql = u"select CODIGO_FORNECEDOR, RAZAO_SOCIAL, CIDADE, UF, CGC from KELTO_MAT.FORNECEDOR"_s;
    struct Caso {
        QString nome;
        std::function<std::unique_ptr<TF_PesquisaBase>()> cria;
        std::function<void(TF_PesquisaBase&)> abre;
    };
    const QList<Caso> casos = {
        {u"TF_PesquisaGlobal"_s, [] { return std::make_unique<TF_PesquisaGlobal>(); },
         [&](TF_PesquisaBase& b) {
             auto& g = static_cast<TF_PesquisaGlobal&>(b);
             g.Query.SQL.Clear();
             g.Query.SQL.Add(sql + u" where Upper(RAZAO_SOCIAL) like :WordSearch"_s);
             g.ResultField = 2;
             g.WordSearch = true;
             EXPECT_TRUE(g.Open().isNull());
         }},
        {u"TF_PesquisaGlobal2"_s, [] { return std::make_unique<TF_PesquisaGlobal2>(); },
         [&](TF_PesquisaBase& b) { EXPECT_TRUE(static_cast<TF_PesquisaGlobal2&>(b).Open(sql, 1, 2, 1, pgWordSearch).isNull()); }},
        {u"TF_PesquisaGlobal5"_s, [] { return std::make_unique<TF_PesquisaGlobal5>(); },
         [&](TF_PesquisaBase& b) {
             EXPECT_TRUE(static_cast<TF_PesquisaGlobal5&>(b).Open(sql, 1, 2, 1, pgWordSearch, u"RAZAO_SOCIAL"_s).isNull());
         }},
        {u"TF_PesquisaGlobal5Report"_s, [] { return std::make_unique<TF_PesquisaGlobal5Report>(); },
         [&](TF_PesquisaBase& b) {
             auto& g = static_cast<TF_PesquisaGlobal5Report&>(b);
             g.parametrosPesquisa.Sql =
                 u"select 0 as SEL, CODIGO_FORNECEDOR, RAZAO_SOCIAL, CIDADE, UF, CGC from KELTO_MAT.FORNECEDOR"_s;
             g.parametrosPesquisa.utilizaMultiplasSelecao = true;
             g.parametrosPesquisa.ResultField = 2;
             EXPECT_FALSE(g.Open().has_value());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        // The controls that take the focus, found on a first opening.
        QStringList controles;
        {
            auto f = c.cria();
            Teclado t;
            t.naForma = [&](ui::Form& aberta) {
                for (QWidget* w : aberta.findChildren<QWidget*>())
                    if (w->isVisibleTo(&aberta) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->isWindow()
                        && !w->objectName().isEmpty())
                        controles << w->objectName();
                aberta.setModalResult(ui::mrCancel);
            };
            ui::ScopedDialogs s(t);
            c.abre(*f);
        }
        ASSERT_FALSE(controles.isEmpty());
        for (const QString& nome : controles) {
            SCOPED_TRACE(nome.toStdString());
            auto f = c.cria();
            Teclado t;
            bool fechou = false;
            t.naForma = [&](ui::Form& aberta) {
                auto* w = aberta.findChild<QWidget*>(nome);
                ASSERT_NE(w, nullptr);
                w->setFocus();
                QTest::keyClick(w, Qt::Key_Escape);
                QApplication::processEvents();
                fechou = aberta.modalResult() == ui::mrCancel;
            };
            ui::ScopedDialogs s(t);
            c.abre(*f);
            EXPECT_TRUE(fechou);
        }
    }
}

}  // namespace
}  // namespace kelto::teste
