// The remittance log report as the clerk sees it (the page a refused send previews), and the
// password dialog driven by keys: Enter anywhere acts as OK, Esc as Cancela.
#include "BaseGerador.h"

#include "platform/report/Report.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace kelto::teste {
namespace {

using M = QMap<QString, QString>;

// The report test uses the payment built by pagamentoComProblemas; the key test builds payment
// 9301 afresh in each case.
class RelatorioLogSenha : public BaseGerador {
protected:
    // Payment 9300: a settled title whose number is not a number (two problems of one row), a
    // title of a form without segment, and one title that passes.
    void pagamentoComProblemas()
    {
        inserePagamento(9300, kContaSicoob);
        const M credito{{"CODIGO_BANCO_FORNECEDOR", "756"},
                        {"CODIGO_AGENCIA_FORNECEDOR", "3069"},
                        {"DIGITO_AGENCIA_FORNECEDOR", "'8'"},
                        {"CONTA_CORRENTE_FORNECEDOR", "'11223'"},
                        {"DIGITO_CONTA_FORNECEDOR", "'3'"}};
        // Row 93001 has a non-numeric title number and a settlement date two days before the
        // payment date, giving two log lines for one row.
        insereTitulo(
            9300,
            {93001, 9, QStringLiteral("01"), 100.00, credito,
             M{{"NUMERO_TITULO", "'NF 4711'"}, {"DATA_BAIXA", QString::number(kDataPagamento - 2)}, {"TIPO_DESCONTO", "'V'"}}});
        // Form 45 has no segment in the file, which gives one log line.
        insereTitulo(9300, {93002, 6, QStringLiteral("45"), 200.00, credito, M{{"NUMERO_TITULO", "'DUP-88/2'"}}});
        // Row 93003 is complete and logs nothing, so the report has exactly three detail lines.
        insereTitulo(9300, {93003, 2, QStringLiteral("01"), 300.00, credito, M{}});
    }
};

TEST_F(RelatorioLogSenha, TheLogReportPageShowsThePaymentAndOneLinePerLogRow)
{
    pagamentoComProblemas();
    QList<report::Page> paginas;
    QString titulo;
    // ASSERT inside the lambda only returns from the lambda, so a failed cast leaves paginas empty
    // and the size check below fails.
    roteiro.onPreview = [&](ui::Printable& p) {
        titulo = p.title();
        auto* r = dynamic_cast<report::Report*>(&p);
        ASSERT_NE(r, nullptr);
        paginas = r->pages();
    };
    digitaSenha();
    roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
    envia(9300);
    // Every queued expectation must have been consumed by the send.
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(titulo, QStringLiteral("Inconsistências Arquivo Remessa Pag-For"));
    ASSERT_EQ(paginas.size(), 1);
    const report::Page& p = paginas.front();
    const QStringList textos = p.texts();
    SCOPED_TRACE(textos.join(u'|').toStdString());

    EXPECT_TRUE(textos.contains(QStringLiteral("Inconsistências Arquivo Remessa Pag-For")));
    struct Rotulo {
        const char* nome;
        const char* texto;
    } rotulos[] = {
        {"QRLabel2", "Empresa: FRIGORIFICO SERRA AZUL ALIMENTOS LTDA"},
        {"QRLabel3", "Data Pagamento: 06/03/2025"},
        {"QRLabel11", "Número Pagamento: 9300"},
        {"QRLabel7", "Chave"},
        {"QRLabel8", "Título"},
        {"QRLabel9", "Fornecedor"},
        {"QRLabel10", "Observação"},
    };
    for (const Rotulo& r : rotulos) {
        SCOPED_TRACE(r.nome);
        // Labels are looked up by their object names; a missing one stops this label's checks.
        const report::PageItem* item = p.find(QString::fromLatin1(r.nome));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text, QString::fromUtf8(r.texto));
    }

    // One detail line per log row, in the log's order, with the title's number and the supplier.
    struct Linha {
        const char* chave;
        const char* titulo;
        const char* codigo;
        const char* fornecedor;
        const char* observacao;
    } linhas[] = {
        {"93001", "NF 4711", "9", "PEDRO HENRIQUE OLIVEIRA", "Título já está liquidado!"},
        {"93001", "NF 4711", "9", "PEDRO HENRIQUE OLIVEIRA",
         "Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"},
        {"93002", "DUP-88/2", "6", "EMBALAGENS PLÁSTICAS ANDRADE LTDA",
         "Modalidade de pagamento 45 não é gerada no arquivo CNAB 240!"},
    };
    // Each column maps by its index in campos to one field of Linha, so this order must match
    // chave, titulo, codigo, fornecedor, observacao.
    const QStringList campos{QStringLiteral("QRDBText1"), QStringLiteral("QRDBText2"), QStringLiteral("QRDBText3"),
                             QStringLiteral("QRDBText4"), QStringLiteral("QRDBText5")};
    for (const QString& campo : campos) {
        SCOPED_TRACE(campo.toStdString());
        const auto itens = p.all(campo);
        // Every column holds one item per log row, in the log's order.
        ASSERT_EQ(itens.size(), int(std::size(linhas)));
        for (int i = 0; i < itens.size(); ++i) {
            const Linha& l = linhas[i];
            const char* esperado[] = {l.chave, l.titulo, l.codigo, l.fornecedor, l.observacao};
            EXPECT_EQ(itens[i]->text, QString::fromUtf8(esperado[campos.indexOf(campo)])) << "linha " << i + 1;
        }
    }
    // A refused send leaves the payment in situation A and writes no file for the account.
    EXPECT_EQ(situacao(9300), QStringLiteral("A"));
    EXPECT_TRUE(arquivos(kContaSicoob).isEmpty());
}

// Keys sent to the password dialog, to the control that has them.
struct Teclas {
    const char* nome;
    const char* senha;
    const char* alvo;  // "Edit1", "B_OK", "B_Cancela" or "form"
    Qt::Key tecla;
    bool geraArquivo;    // the send ran and wrote the file
    bool senhaInvalida;  // "Senha inválida !" was shown
};

TEST_F(RelatorioLogSenha, EnterActsAsOkAndEscAsCancelaWhereverTheFocusIs)
{
    const Teclas casos[] = {
        {"Enter no campo da senha envia", "demo-123", "Edit1", Qt::Key_Return, true, false},
        {"Enter do teclado numérico envia", "demo-123", "Edit1", Qt::Key_Enter, true, false},
        {"Enter sobre o botão Cancela também é OK", "demo-123", "B_Cancela", Qt::Key_Return, true, false},
        {"Enter no formulário envia", "demo-123", "form", Qt::Key_Return, true, false},
        {"Enter com senha errada avisa e fica aberto", "errada", "Edit1", Qt::Key_Return, false, true},
        {"Esc no campo da senha cancela", "demo-123", "Edit1", Qt::Key_Escape, false, false},
        {"Esc sobre o botão OK cancela", "demo-123", "B_OK", Qt::Key_Escape, false, false},
    };
    for (const Teclas& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts over: the previous case's items, form row, title, payment and file are
        // removed and the script cleared, so the inserts with the same keys do not collide.
        exec(QStringLiteral("DELETE FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 9301"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 93011"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 93011"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 9301"));
        QFile::remove(caminho(kContaSicoob));
        roteiro.clear();
        inserePagamento(9301, kContaSicoob);
        insereTitulo(9301, {93011, 9, QStringLiteral("01"), 100.00,
                            M{{"CODIGO_BANCO_FORNECEDOR", "756"},
                              {"CODIGO_AGENCIA_FORNECEDOR", "3069"},
                              {"DIGITO_AGENCIA_FORNECEDOR", "'8'"},
                              {"CONTA_CORRENTE_FORNECEDOR", "'11223'"},
                              {"DIGITO_CONTA_FORNECEDOR", "'3'"}},
                            M{}});

        ui::ModalResult resultado = ui::mrNone;
        // The modal hook runs when the dialog opens: it fills the password, focuses the target,
        // sends one key and reads the result.
        roteiro.modal([&](ui::Form& f) {
            auto& s = static_cast<TF_Enviar_Pagamento_Banco_Senha&>(f);
            s.Edit1->setText(QString::fromLatin1(c.senha));
            const QByteArray alvo(c.alvo);
            // "form", or any name not listed, targets the dialog itself.
            QWidget* w = alvo == "Edit1"       ? static_cast<QWidget*>(s.Edit1)
                         : alvo == "B_OK"      ? static_cast<QWidget*>(s.B_OK)
                         : alvo == "B_Cancela" ? static_cast<QWidget*>(s.B_Cancela)
                                               : static_cast<QWidget*>(&s);
            w->setFocus();
            QTest::keyClick(w, c.tecla);
            // The result is read before the closing click below, which would otherwise turn it
            // into a cancel.
            resultado = s.modalResult();
            // A dialog still showing after a wrong password is closed with Cancela so envia can
            // return; resultado stays mrNone.
            if (s.isVisible()) s.B_Cancela->click();
        });
        // Expectations are queued before envia, in the order the messages are shown.
        if (c.senhaInvalida) roteiro.expectMessage(ui::MsgKind::Error, QStringLiteral("Senha inválida !"));
        if (c.geraArquivo)
            roteiro.expectMessage(ui::MsgKind::Information,
                                  QStringLiteral("Arquivo ") + caminho(kContaSicoob) + QStringLiteral(" gerado !"));
        envia(9301);
        EXPECT_EQ(roteiro.pending(), 0) << roteiro.lines().join(u'\n').toStdString();
        // A wrong password leaves the dialog open (no result yet); the others close it.
        EXPECT_EQ(resultado, c.senhaInvalida ? ui::mrNone : c.geraArquivo ? ui::mrOk : ui::mrCancel);
        // A sent payment moves to E and its file exists; every other case leaves A and no file.
        EXPECT_EQ(situacao(9301), c.geraArquivo ? QStringLiteral("E") : QStringLiteral("A"));
        EXPECT_EQ(QFile::exists(caminho(kContaSicoob)), c.geraArquivo);
    }
}

}  // namespace
}  // namespace kelto::teste
