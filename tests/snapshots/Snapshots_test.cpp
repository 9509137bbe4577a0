// Every form of the module as a PNG under build-folder/forms/, on a copy of the demo database with
// real rows: the payment list, the password dialog, the log report's page, the search dialogs over
// the suppliers, the error dialog with the posting inconsistencies, and the host's return form
// after a real send answered by the bank simulator. Each picture is read back and must be a real
// image (larger than 200x100, more than one colour), or the test fails.
#include "cnab240/GeradoresCNAB240.h"
#include "database/CriarBanco.h"
#include "database/Rotinas.h"
#include "frame/U_Library.h"
#include "host/TF_Processar_Retorno_Host.h"
#include "host/TextosHost.h"
#include "platform/data/Database.h"
#include "platform/report/Report.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/ScriptedDialogs.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "shared/C_PesquisaGlobal.h"
#include "shared/C_PesquisaGlobal2.h"
#include "shared/C_PesquisaGlobal5.h"
#include "shared/C_PesquisaGlobal5Report.h"
#include "shared/U_Erro.h"
#include "shared/U_ProcessarContabilizacaoInconsistencia.h"
#include "simulator/SimuladorBanco.h"
#include "platform/ui/FormSnapshot.h"
#include "printing/U_Impressao_Cheque_Adiciona_Tovrena.h"
#include "printing/U_Impressao_Cheque_Modifica_Tovrena.h"
#include "printing/U_Impressao_Cheque_Tovrena.h"
#include "printing/U_Impressao_Cheque_Tovrena_Numero.h"
#include "printing/U_Relatorio_Recibo.h"
#include "shared/C_Detail_Grid.h"
#include "shared/C_Filter.h"
#include "shared/C_Form.h"
#include "shared/C_Form5.h"
#include "shared/C_Global_Form.h"
#include "shared/C_Global_Form5.h"
#include "shared/C_Print_Form.h"
#include "shared/U_Datamodule_Library.h"
#include "tests/snapshots/BaseFormularios.h"
#include "tests/support/Mnemonicos.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTableView>
#include <QXmlStreamReader>
#include <iostream>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QStyle>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace kelto::teste {
namespace {

QString Pasta() { return QStringLiteral(KELTO_FORMS_DIR); }

// Fails unless the picture at caminho is a real image: big enough and not a blank sheet.
void ConfereImagem(const QString& caminho, QSize minimo = {200, 100})
{
    const QImage img(caminho);
    ASSERT_FALSE(img.isNull()) << caminho.toStdString();
    EXPECT_GT(img.width(), minimo.width()) << caminho.toStdString();
    EXPECT_GT(img.height(), minimo.height()) << caminho.toStdString();
    const QRgb primeiro = img.pixel(0, 0);
    bool variado = false;
    for (int y = 0; y < img.height() && !variado; y += 3)
        for (int x = 0; x < img.width() && !variado; x += 3) variado = img.pixel(x, y) != primeiro;
    EXPECT_TRUE(variado) << caminho.toStdString() << " is one flat colour";
}

// Fails when a text of the page needs more room than its place (it would be cut, or, wrapped,
// run below it) or when two texts' places on a line overlap.
void ConfereTextosNaoSeSobrepoem(const report::Page& pagina)
{
    static QImage superficie = [] {  // measured as the report measures, at 720 dpi
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(int(720 / 0.0254));
        img.setDotsPerMeterY(int(720 / 0.0254));
        return img;
    }();
    const double pxPorMm = superficie.logicalDpiX() / 25.4;
    const double folga = 0.3;  // mm: rounding of the font's metrics
    QList<const report::PageItem*> textos;
    for (const report::PageItem& i : pagina.items)
        if (i.kind == report::PageItem::Kind::Text && !i.text.isEmpty()) textos << &i;
    for (const report::PageItem* i : textos) {
        SCOPED_TRACE(i->name.toStdString() + ": " + i->text.toStdString());
        const QFontMetricsF fm(i->font, &superficie);
        const int flags = i->wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
        const QRectF r = fm.boundingRect(QRectF(0, 0, i->rect.width() * pxPorMm, 1e7), flags, i->text);
        EXPECT_LE(r.width() / pxPorMm, i->rect.width() + folga) << "cut at its column's edge";
        EXPECT_LE(r.height() / pxPorMm, i->rect.height() + folga) << "runs below its place";
    }
    for (int a = 0; a < textos.size(); ++a)
        for (int b = a + 1; b < textos.size(); ++b) {
            const QRectF x = textos[a]->rect.adjusted(folga, folga, -folga, -folga);
            const QRectF y = textos[b]->rect.adjusted(folga, folga, -folga, -folga);
            EXPECT_FALSE(x.intersects(y)) << textos[a]->name.toStdString() << " \"" << textos[a]->text.toStdString() << "\" over "
                                          << textos[b]->name.toStdString() << " \"" << textos[b]->text.toStdString() << "\"";
        }
}

// The form at the given size (its layout laid out at that size, not shrunk to its hint).
void Fotografa(QWidget& w, const QString& nome, QSize tamanho)
{
    SCOPED_TRACE(nome.toStdString());
    w.ensurePolished();
    w.resize(tamanho.expandedTo(w.minimumSizeHint()));
    if (w.layout()) w.layout()->activate();
    QApplication::processEvents();
    ASSERT_TRUE(QDir().mkpath(Pasta()));
    const QString caminho = QDir(Pasta()).filePath(nome + u".png"_s);
    // Another test of this program may picture the same form at once: each writes whole, then renames.
    QSaveFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && w.grab().save(&f, "PNG") && f.commit()) << caminho.toStdString();
    ConfereImagem(caminho);
}

// The list, the password dialog and, because payment 301's title is already settled, the
// log report the send stops with (its first page, as the preview would show it).
TEST_F(Fotos, PaymentListPasswordDialogAndLogReport)
{
    const int aprovados =
        inteiro(u"select count(*) from KELTO_FIN__PAGAMENTO_ELETRONICO where SITUACAO = 'A' and CODIGO_EMPRESA = 1"_s);
    ASSERT_GT(aprovados, 1);
    TF_Enviar_Pagamento_Banco& lista = abreLista();
    EXPECT_EQ(lista.Q_Pagamento.RecordCount(), aprovados);
    EXPECT_EQ(lista.DBGrid1->model()->rowCount(), aprovados);
    Fotografa(lista, u"TF_Enviar_Pagamento_Banco"_s, QSize(960, 480));

    exec(QStringLiteral(
             "UPDATE KELTO_FIN.TITULO_PAGAR SET DATA_BAIXA = 45000 WHERE SEQUENCIAL_TITULO_PAGAR IN "
             "(SELECT SEQUENCIAL_TITULO_PAGAR FROM KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1)")
             .arg(kPagamento));
    int paginas = 0;
    roteiro.onPreview = [&](ui::Printable& p) {
        auto* relatorio = dynamic_cast<report::Report*>(&p);
        ASSERT_NE(relatorio, nullptr);
        paginas = relatorio->pageCount();
        ASSERT_GE(paginas, 1);
        const QString caminho = QDir(Pasta()).filePath(u"TF_Relatorio_Log_Remessa_Pagfor.png"_s);
        QDir().mkpath(Pasta());
        ASSERT_TRUE(relatorio->pageImage(1).save(caminho, "PNG"));
        ConfereImagem(caminho);
        ConfereTextosNaoSeSobrepoem(relatorio->pages().first());
    };
    digitaSenha([](TF_Enviar_Pagamento_Banco_Senha& s) { Fotografa(s, u"TF_Enviar_Pagamento_Banco_Senha"_s, QSize(360, 160)); });
    roteiro.expectMessage(ui::MsgKind::Information, u"Envio do arquivo cancelado !"_s);
    lista.b_enviar->click();
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(paginas, 1);
}

// The four search dialogs over the demo's suppliers, each pictured while open with every row.
TEST_F(Fotos, SearchDialogsOverTheSuppliers)
{
    const int fornecedores = inteiro(u"select count(*) from KELTO_MAT__FORNECEDOR"_s);
    ASSERT_GT(fornecedores, 1);
    const QString sql = u"select CODIGO_FORNECEDOR, RAZAO_SOCIAL, CIDADE, UF, CGC from KELTO_MAT.FORNECEDOR"_s;
    const QSize tamanho(760, 420);

    TF_PesquisaGlobal g1;
    TF_PesquisaGlobal2 g2;
    TF_PesquisaGlobal5 g5;
    TF_PesquisaGlobal5Report g5r;
    struct Caso {
        const char* nome;
        ui::Form* forma;
        kelto::Query* consulta;       // the rows behind the grid while it is open
        std::function<void()> marca;  // before the picture
        ui::SpeedButton* cancela;
        std::function<void()> abre;
    };
    const Caso casos[] = {
        {"TF_PesquisaGlobal",
         &g1,
         &g1.Query,
         {},
         g1.B_Cancela,
         [&] {
             g1.Query.SQL.Clear();
             g1.Query.SQL.Add(sql + u" where Upper(RAZAO_SOCIAL) like :WordSearch"_s);
             g1.ResultField = 2;
             g1.WordSearch = true;
             EXPECT_TRUE(g1.Open().isNull());
         }},
        {"TF_PesquisaGlobal2",
         &g2,
         &g2.Query,
         {},
         g2.B_Cancela,
         [&] { EXPECT_TRUE(g2.Open(sql, 1, 2, 1, pgWordSearch).isNull()); }},
        {"TF_PesquisaGlobal5",
         &g5,
         &g5.Query,
         {},
         g5.B_Cancela,
         [&] { EXPECT_TRUE(g5.Open(sql, 1, 2, 1, pgWordSearch, u"RAZAO_SOCIAL"_s).isNull()); }},
        {"TF_PesquisaGlobal5Report", &g5r, &g5r.Query,
         [&] {  // two rows marked, so the picture shows the check boxes at work
             g5r.AlternaMarca(0);
             g5r.AlternaMarca(2);
         },
         g5r.B_Cancela,
         [&] {
             g5r.parametrosPesquisa.Sql =
                 u"select 0 as SEL, CODIGO_FORNECEDOR, RAZAO_SOCIAL, CIDADE, UF, CGC from KELTO_MAT.FORNECEDOR"_s;
             g5r.parametrosPesquisa.utilizaMultiplasSelecao = true;
             g5r.parametrosPesquisa.ResultField = 2;
             EXPECT_FALSE(g5r.Open().has_value());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        roteiro.modal([&](ui::Form&) {
            EXPECT_EQ(c.consulta->RecordCount(), fornecedores);
            if (c.marca) c.marca();
            Fotografa(*c.forma, QString::fromLatin1(c.nome), tamanho);
            c.cancela->Click();
        });
        c.abre();
        EXPECT_EQ(roteiro.pending(), 0);
    }
}

// The error dialog with a database message, and the list of posting inconsistencies.
TEST_F(Fotos, ErrorDialogAndPostingInconsistencies)
{
    TF_Erro erro;
    erro.Memo1->setPlainText(
        u"Não foi possível gravar o pagamento: já existe um registro com esta chave (SEQUENCIAL_PAGAMENTO 301)."_s);
    Fotografa(erro, u"TF_Erro"_s, QSize(460, 220));

    exec(u"insert into KELTO_FIS__INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
         " values (1, 45721, 'NF 77', 'NFE', '77', 'Conta contábil inexistente'),"
         " (1, 45721, 'DUP 1203', 'DUP', '1203', 'Histórico padrão não informado')"_s);
    TF_ProcessarContabilizacaoInconsistencia lista;
    lista.show();  // FormShow opens the rows
    EXPECT_EQ(lista.Q_Inconsistencia->RecordCount(), 2);
    Fotografa(lista, u"TF_ProcessarContabilizacaoInconsistencia"_s, QSize(820, 360));
}

// The cells of a grid that do not show their text whole at the grid's present size: wider than
// their column on one line, or, wrapped, taller than their row.
QStringList CelulasCortadas(QTableView& grade)
{
    QStringList cortadas;
    QAbstractItemModel* m = grade.model();
    if (!m) return {u"no model"_s};
    const int margem = 2 * (grade.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grade) + 1);
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            if (grade.isColumnHidden(c)) continue;
            const QModelIndex i = m->index(r, c);
            const QString texto = m->data(i).toString();
            if (texto.isEmpty()) continue;
            const QRect celula = grade.visualRect(i);
            const int flags = grade.wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
            const QRect precisa = grade.fontMetrics().boundingRect(QRect(0, 0, celula.width() - margem, 100000), flags, texto);
            if (precisa.width() > celula.width() - margem || precisa.height() > celula.height())
                cortadas << u"row %1 column %2 \"%3\": needs %4x%5, has %6x%7"_s.arg(r + 1)
                                .arg(c + 1)
                                .arg(texto)
                                .arg(precisa.width())
                                .arg(precisa.height())
                                .arg(celula.width() - margem)
                                .arg(celula.height());
        }
    return cortadas;
}

// The input boxes and message boxes the module and the host show, and the list of posting
// inconsistencies with long descriptions, in each language: every text whole, the window titles
// included (Qt's input box is 200 px wide, whatever its title).
TEST_F(Fotos, InputBoxesMessageBoxesAndTheInconsistencyListShowTheirTextsWhole)
{
    exec(u"insert into KELTO_FIS__INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
         " values (1, 45721, 'NF 77', 'NFE', '77', 'Conta contábil inexistente para o histórico padrão da operação de "
         "venda de mercadorias à vista: cadastre a conta no plano de contas da empresa e contabilize o documento de novo'),"
         " (1, 45721, 'DUP 1203', 'DUP', '1203', 'Histórico padrão não informado')"_s);
    TsiLangDispatcher despachante;
    for (int lingua : {1, 2, 3}) {
        SCOPED_TRACE(lingua);
        despachante.setActiveLanguage(lingua);
        const auto idioma = host::Idioma(lingua);
        struct Entrada {
            QString titulo, pergunta, valor;
        };
        const Entrada entradas[] = {
            {Traduz("Condições Especiais"), QString(), u"5,00%"_s},
            {host::TextoHost("boleto.titulo", idioma), host::TextoHost("boleto.primeiro_numero", idioma), u"1"_s},
        };
        for (const Entrada& e : entradas) {
            SCOPED_TRACE(e.titulo.toStdString());
            QInputDialog caixa;
            ui::PreparaCaixaEntrada(caixa, e.titulo, e.pergunta, e.valor);
            caixa.show();
            QApplication::processEvents();
            for (const ui::TextoCortado& t : ui::textosCortados(caixa)) ADD_FAILURE() << "cut: " << t.descricao().toStdString();
        }
        struct Mensagem {
            ui::MsgKind tipo;
            QString texto, titulo;
            ui::Buttons botoes;
        };
        const Mensagem mensagens[] = {
            {ui::MsgKind::Information, Traduz("Envio do arquivo cancelado !"), {}, ui::mbOKOnly},
            {ui::MsgKind::Warning, Traduz("Senha inválida !"), {}, ui::mbOKOnly},
            {ui::MsgKind::Error, Traduz("Erro no filtro!"), {}, ui::mbOKOnly},
            {ui::MsgKind::Confirmation, Traduz("Deseja excluir o registro ?"), {}, ui::mbYesNo},
            {ui::MsgKind::Information, u"OK"_s, Traduz("Confirmação de Agendamento"), ui::mbOKOnly},
            {ui::MsgKind::Information, u"OK"_s, host::TextoHost("retorno.titulo", idioma), ui::mbOKOnly},
        };
        for (const Mensagem& m : mensagens) {
            SCOPED_TRACE(m.texto.toStdString());
            const std::unique_ptr<QMessageBox> caixa = ui::MontaCaixaMensagem(m.tipo, m.texto, m.botoes, m.titulo, nullptr);
            caixa->show();
            QApplication::processEvents();
            for (const ui::TextoCortado& t : ui::textosCortados(*caixa)) ADD_FAILURE() << "cut: " << t.descricao().toStdString();
        }
        TF_ProcessarContabilizacaoInconsistencia lista;
        lista.show();
        lista.resize(QSize(820, 360).expandedTo(lista.minimumSizeHint()));
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(lista.Q_Inconsistencia->RecordCount(), 2);
        for (const QString& c : CelulasCortadas(*lista.cxGrid1)) ADD_FAILURE() << "cut: " << c.toStdString();
    }
    despachante.setActiveLanguage(1);
}

// The Portuguese texts that the translation file of a language keeps unchanged ("OK", "Total").
QSet<QString> MesmosTextos(const char* lingua)
{
    QSet<QString> mesmos;
    QFile f(QStringLiteral(KELTO_TS_DIR "/kelto_financeiro_") + QLatin1String(lingua) + u".ts"_s);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << f.fileName().toStdString();
        return mesmos;
    }
    QXmlStreamReader xml(&f);
    QString fonte;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"source")
            fonte = xml.readElementText();
        else if (xml.name() == u"translation" && xml.readElementText() == fonte)
            mesmos.insert(fonte);
    }
    return mesmos;
}

// A column name of the caller's statement ("RAZAO_SOCIAL"), which a search dialog shows as it is.
bool NomeDeCampo(const QString& texto)
{
    static const QRegularExpression nome(u"^[A-Z][A-Z0-9_]*$"_s);
    return nome.match(texto).hasMatch();
}

// The text without a count at its end ("Total:3" -> "Total:").
QString SemContagem(QString texto)
{
    static const QRegularExpression contagem(u"[0-9.,]+$"_s);
    return texto.remove(contagem);
}

// The mnemonics that two texts of one scope share: the window's visible buttons, group boxes,
// labels with a buddy and menu bar titles are one scope; each menu's items are another.
QStringList MnemonicosRepetidos(QWidget& form)
{
    QStringList repetidos;
    auto confere = [&](const QString& escopo, const QStringList& textos) {
        QMap<QChar, QStringList> porTecla;
        for (const QString& t : textos)
            if (const QChar c = Mnemonico(t); !c.isNull()) porTecla[c] << u'"' + t + u'"';
        for (auto it = porTecla.cbegin(); it != porTecla.cend(); ++it)
            if (it->size() > 1) repetidos << u"%1: Alt+%2 on %3"_s.arg(escopo, it.key().toUpper(), it->join(u", "_s));
    };
    QStringList janela;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (w->window() != &form || !w->isVisibleTo(&form)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            janela << b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            janela << g->title();
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            janela << l->text();
        else if (auto* barra = qobject_cast<QMenuBar*>(w))
            for (QAction* a : barra->actions()) janela << a->text();
    }
    confere(u"window"_s, janela);
    for (QMenu* m : form.findChildren<QMenu*>()) {
        QStringList itens;
        for (QAction* a : m->actions())
            if (!a->isSeparator()) itens << a->text();
        confere(m->objectName().isEmpty() ? m->title() : m->objectName(), itens);
    }
    return repetidos;
}

// The texts a clerk reads on the form, by where they are: the title, labels, buttons and their
// hints, group titles, grid column titles and the items of the form's menus.
QMap<QString, QString> TextosVisiveis(QWidget& form)
{
    QMap<QString, QString> t;
    auto onde = [&form](const QObject* o) {
        QStringList partes;
        for (; o && o != &form; o = o->parent())
            partes.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
        return partes.join(u'/');
    };
    t.insert(u"[title]"_s, form.windowTitle());
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(&form)) continue;
        const QString p = onde(w);
        if (!w->toolTip().isEmpty()) t.insert(p + u"[hint]"_s, w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w))
            t.insert(p, l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            t.insert(p, b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            t.insert(p, g->title());
        else if (auto* v = qobject_cast<QTableView*>(w); v && v->model())
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (!v->isColumnHidden(c))
                    t.insert(p + u"[column %1]"_s.arg(c + 1), v->model()->headerData(c, Qt::Horizontal).toString());
    }
    for (QAction* a : form.findChildren<QAction*>())
        if (!a->text().isEmpty() && !a->isSeparator()) t.insert(onde(a), a->text());
    return t;
}

// Every form of the module in each of its three languages, at the size it opens with, on the demo
// database: no text is cut (see textosCortados), no two texts of a window or of a menu share a
// mnemonic, and in Spanish and English no text is left as
// in Portuguese unless the translation file keeps it so. Each form is pictured in every language
// as forms/<Class>.png (Portuguese), forms/<Class>_es.png and forms/<Class>_en.png.
TEST_F(Fotos, EveryFormInEachLanguageShowsItsTextsWholeAndTranslated)
{
    int lingua = 1;  // the language being checked; the host's form takes it as the host's own
    using Confere = std::function<void(ui::Form&)>;
    struct Forma {
        QString nome;
        std::function<void(const Confere&)> abre;  // creates and shows the form, runs the check while it is open
        QSize foto = {};                           // pictured at this size (checked there too) rather than the one it opens with
    };
    auto simples = [](auto cria) {
        return [cria](const Confere& confere) {
            auto f = cria();
            f->show();
            confere(*f);
        };
    };
    const QString fornecedores = u"select CODIGO_FORNECEDOR, RAZAO_SOCIAL, CIDADE, UF, CGC from KELTO_MAT.FORNECEDOR"_s;
    Query bancos;
    bancos.setDatabaseName(u"Data_Base"_s);
    bancos.SQL.Add(u"select CODIGO_BANCO, NOME from KELTO_FIN.BANCO"_s);
    bancos.Open();
    const QList<Forma> formas = {
        {u"TF_Global_Form"_s, simples([] { return std::make_unique<TF_Global_Form>(); })},
        {u"TF_Single_Form"_s, simples([] { return std::make_unique<TF_Single_Form>(); })},
        {u"TF_Global_Form5"_s, simples([] { return std::make_unique<TF_Global_Form5>(); })},
        {u"TF_Single_Form5"_s, simples([] { return std::make_unique<TF_Single_Form5>(); })},
        {u"TFilter"_s, simples([] { return std::make_unique<TFilter>(); })},
        {u"TF_Print_Form"_s, simples([] { return std::make_unique<TF_Print_Form>(); })},
        {u"TF_Detail_Grid"_s,
         [&](const Confere& confere) {
             TF_Detail_Grid f;
             roteiro.modal([&](ui::Form& aberta) {
                 confere(aberta);
                 aberta.setModalResult(ui::mrCancel);
             });
             f.ConsultaRegistro(bancos);
         }},
        {u"TF_Erro"_s, simples([] {
             auto e = std::make_unique<TF_Erro>();
             e->Memo1->setPlainText(u"Não foi possível gravar o pagamento: já existe um registro com esta chave."_s);
             return e;
         })},
        {u"TF_ProcessarContabilizacaoInconsistencia"_s,
         simples([] { return std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(); })},
        {u"TF_PesquisaGlobal"_s,
         [&](const Confere& confere) {
             TF_PesquisaGlobal g;
             g.Query.SQL.Add(fornecedores + u" where Upper(RAZAO_SOCIAL) like :WordSearch"_s);
             g.ResultField = 2;
             g.WordSearch = true;
             roteiro.modal([&](ui::Form& aberta) {
                 confere(aberta);
                 aberta.setModalResult(ui::mrCancel);
             });
             g.Open();
         }},
        {u"TF_PesquisaGlobal2"_s,
         [&](const Confere& confere) {
             TF_PesquisaGlobal2 g;
             roteiro.modal([&](ui::Form& aberta) {
                 confere(aberta);
                 aberta.setModalResult(ui::mrCancel);
             });
             g.Open(fornecedores, 1, 2, 1, pgWordSearch);
         }},
        {u"TF_PesquisaGlobal5"_s,
         [&](const Confere& confere) {
             TF_PesquisaGlobal5 g;
             roteiro.modal([&](ui::Form& aberta) {
                 confere(aberta);
                 aberta.setModalResult(ui::mrCancel);
             });
             g.Open(fornecedores, 1, 2, 1, pgWordSearch, u"RAZAO_SOCIAL"_s);
         }},
        {u"TF_PesquisaGlobal5Report"_s,
         [&](const Confere& confere) {
             TF_PesquisaGlobal5Report g;
             g.parametrosPesquisa.Sql =
                 u"select 0 as SEL, CODIGO_FORNECEDOR, RAZAO_SOCIAL, CIDADE, UF, CGC from KELTO_MAT.FORNECEDOR"_s;
             g.parametrosPesquisa.utilizaMultiplasSelecao = true;
             g.parametrosPesquisa.ResultField = 2;
             roteiro.modal([&](ui::Form& aberta) {
                 confere(aberta);
                 aberta.setModalResult(ui::mrCancel);
             });
             g.Open();
         }},
        {u"TF_Enviar_Pagamento_Banco"_s, [&](const Confere& confere) { confere(abreLista()); }, {960, 480}},
        {u"TF_Enviar_Pagamento_Banco_Senha"_s,
         [&](const Confere& confere) {
             TF_Enviar_Pagamento_Banco& lista = abreLista();
             roteiro.modal([&](ui::Form& aberta) {
                 confere(aberta);
                 static_cast<TF_Enviar_Pagamento_Banco_Senha&>(aberta).B_Cancela->click();
             });
             lista.b_enviar->click();
         }},
        {u"TF_Impressao_Cheque_Tovrena"_s,
         [&](const Confere& confere) {  // on the demo's first account, its cheques listed
             TF_Impressao_Cheque_Tovrena f;
             f.show();
             f.TavrikSpinEdit1->setValue(1);
             f.TavrikSpinEdit1Exit();
             f.Edit1->setText(u"3042"_s);
             f.Edit1Exit();
             f.TavrikSpinEdit2->setValue(105388);
             f.TavrikSpinEdit2Exit();
             f.b_executaClick();
             EXPECT_FALSE(f.TB_Work_Cheque.IsEmpty());
             confere(f);
         },
         {960, 560}},
        {u"TF_Impressao_Cheque_Tovrena_Numero"_s,
         [&](const Confere& confere) {
             TF_Impressao_Cheque_Tovrena cheque;
             TF_Impressao_Cheque_Tovrena_Numero f(&cheque);
             f.show();
             confere(f);
         }},
        {u"TF_Impressao_Cheque_Adiciona_Tovrena"_s,
         [&](const Confere& confere) {
             TF_Impressao_Cheque_Tovrena cheque;
             TF_Impressao_Cheque_Adiciona_Tovrena f(&cheque);
             f.show();
             confere(f);
         }},
        {u"TF_Impressao_Cheque_Modifica_Tovrena"_s,
         [&](const Confere& confere) {
             TF_Impressao_Cheque_Tovrena cheque;
             TF_Impressao_Cheque_Modifica_Tovrena f(&cheque);
             roteiro.modal([&](ui::Form& aberta) {
                 confere(aberta);
                 aberta.setModalResult(ui::mrCancel);
             });
             f.ConsultaRegistro(cheque.TB_Work_Cheque);
         }},
        {u"TF_Relatorio_Recibo"_s,
         [&](const Confere& confere) {
             TF_Impressao_Cheque_Tovrena cheque;
             TF_Relatorio_Recibo f(&cheque);
             f.show();
             confere(f);
         }},
        {u"TF_Processar_Retorno_Host"_s,
         [&](const Confere& confere) {
             host::TF_Processar_Retorno_Host f(
                 *db_, [](const QString&) -> TProcessarRetorno { return nullptr; }, nullptr, host::Idioma(lingua));
             f.show();
             confere(f);
         }},
    };

    struct Lingua {
        int numero;
        const char* sufixo;
        const char* ts;
    };
    const Lingua linguas[] = {{1, "", nullptr}, {2, "_es", "es"}, {3, "_en", "en"}};
    QMap<QString, QMap<QString, QString>> emPortugues;  // form -> place -> text
    TsiLangDispatcher despachante;
    for (const Lingua& l : linguas) {
        SCOPED_TRACE(l.numero);
        despachante.setActiveLanguage(l.numero);
        lingua = l.numero;
        ASSERT_EQ(despachante.traducaoCarregada(), l.numero != 1);
        QSet<QString> mesmos = l.ts ? MesmosTextos(l.ts) : QSet<QString>();
        for (const QString& chave : host::ChavesTextosHost()) {  // the host's own texts kept alike on purpose
            const std::string k = chave.toStdString();
            const QString pt = host::TextoHost(k, host::Idioma::Portugues);
            if (host::TextoHost(k, host::Idioma(l.numero)) == pt) mesmos.insert(pt);
        }
        for (const Forma& forma : formas) {
            SCOPED_TRACE(forma.nome.toStdString());
            int vistas = 0;
            forma.abre([&](ui::Form& f) {
                ++vistas;
                QApplication::processEvents();  // the grids fit their columns from the event loop
                QApplication::processEvents();
                QStringList achados;
                for (const ui::TextoCortado& t : ui::textosCortados(f)) achados << u"cut: "_s + t.descricao();
                for (const QString& m : MnemonicosRepetidos(f)) achados << u"mnemonic: "_s + m;
                if (forma.foto.isValid()) {
                    f.resize(forma.foto.expandedTo(f.minimumSizeHint()));
                    if (f.layout()) f.layout()->activate();
                    QApplication::processEvents();
                    for (const ui::TextoCortado& t : ui::textosCortados(f))
                        achados << u"cut at %1x%2: "_s.arg(f.width()).arg(f.height()) + t.descricao();
                }
                const QMap<QString, QString> textos = TextosVisiveis(f);
                if (l.numero == 1) {
                    emPortugues.insert(forma.nome, textos);
                } else {
                    const QMap<QString, QString>& pt = emPortugues[forma.nome];
                    for (auto it = textos.cbegin(); it != textos.cend(); ++it) {
                        static const QRegularExpression letras(u"[A-Za-zÀ-ú]{2}"_s);
                        if (pt.value(it.key()) == it.value() && it.value().contains(letras)
                            && !mesmos.contains(SemContagem(it.value())) && !NomeDeCampo(it.value()))
                            achados << u"Portuguese: %1 \"%2\""_s.arg(it.key(), it.value());
                    }
                }
                const QString caminho = ui::saveSnapshotAsIs(f, Pasta(), forma.nome + QLatin1String(l.sufixo));
                ConfereImagem(caminho, {80, 60});  // a small dialog is small
                for (const QString& a : achados) ADD_FAILURE() << a.toStdString();
            });
            EXPECT_EQ(vistas, 1);
        }
    }
    despachante.setActiveLanguage(1);
}

// The host's return form after a real send of payment 301, answered by the bank simulator.
TEST_F(Fotos, HostReturnFormWithTheRowsOfARealSend)
{
    ASSERT_FALSE(frame::entradasNaoDisponiveis().contains(u"ex_gera_pagamento_eletronico_cnab240"_s));
    TF_Enviar_Pagamento_Banco& lista = abreLista();
    digitaSenha();
    const QString remessa = dirRemessa() + u"PG050300.REM"_s;
    roteiro.expectMessage(ui::MsgKind::Information, u"Arquivo "_s + remessa + u" gerado !"_s);
    lista.b_enviar->click();
    ASSERT_EQ(roteiro.pending(), 0);
    ASSERT_TRUE(QFile::exists(remessa));

    const QStringList linhas =
        simulacao::SimulaRetornoCNAB240(simulacao::LeArquivoBanco(remessa), QDate(2025, 3, 6), [](int ordem, const QString&) {
            simulacao::RespostaBanco r;
            if (ordem == 2) r.desfecho = simulacao::Desfecho::Rejeitado;
            return r;
        });
    const QString retorno = dirRemessa() + u"PG050300.RET"_s;
    simulacao::GravaArquivoBanco(retorno, linhas);

    host::TF_Processar_Retorno_Host f(*db_, [](const QString& nome) -> TProcessarRetorno {
        return nome == u"ex_processar_retorno_cnab240"_s ? &ProcessarRetornoCNAB240 : nullptr;
    });
    ASSERT_TRUE(f.setBanco(41));
    f.Edit2->setText(retorno);
    f.b_executarClick();
    const int itens =
        inteiro(QStringLiteral("select count(*) from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                    .arg(kPagamento));
    EXPECT_GE(itens, 1);
    EXPECT_EQ(f.grade->rowCount(), itens);
    EXPECT_TRUE(f.b_processa->isEnabled());
    Fotografa(f, u"TF_Processar_Retorno_Host_lido"_s, QSize(1400, 520));
}

}  // namespace
}  // namespace kelto::teste
