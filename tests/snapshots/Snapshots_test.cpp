// Every form of the module as a PNG under build-folder/forms/, on a copy of the demo database with
// real rows: the payment list, the password dialog, the log report's page, the search dialogs over
// the suppliers, the error dialog with the posting inconsistencies, and the host's return form
// after a real send answered by the bank simulator. Each picture is read back and must be a real
// image (larger than 200x100, more than one colour), or the test fails.
#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"
#include "database/CriarBanco.h"
#include "database/Rotinas.h"
#include "frame/U_Library.h"
#include "host/TF_Processar_Retorno_Host.h"
#include "platform/data/Database.h"
#include "platform/report/Report.h"
#include "platform/sqlite/Connection.h"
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
#include "tests/support/SimuladorBanco.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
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

const QString kSenha = u"demo-123"_s;
constexpr int kPagamento = 301;  // Banrisul (41), account 3, generic CNAB 240 generator
constexpr int kConta = 3;

QString Pasta() { return QStringLiteral(KELTO_FORMS_DIR); }

// Fails unless the picture at caminho is a real image: big enough and not a blank sheet.
void ConfereImagem(const QString& caminho)
{
    const QImage img(caminho);
    ASSERT_FALSE(img.isNull()) << caminho.toStdString();
    EXPECT_GT(img.width(), 200) << caminho.toStdString();
    EXPECT_GT(img.height(), 100) << caminho.toStdString();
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
            EXPECT_FALSE(x.intersects(y)) << textos[a]->name.toStdString() << " \"" << textos[a]->text.toStdString()
                                          << "\" over " << textos[b]->name.toStdString() << " \""
                                          << textos[b]->text.toStdString() << "\"";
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
    QFile::remove(caminho);
    ASSERT_TRUE(w.grab().save(caminho, "PNG")) << caminho.toStdString();
    ConfereImagem(caminho);
}

struct Roteiro : ui::ScriptedDialogs {
    Roteiro() { onUnexpected = [](const QString& why) { ADD_FAILURE() << why.toStdString(); }; }
};

class Fotos : public ::testing::Test {
protected:
    static QTemporaryDir& Modelo()
    {
        static QTemporaryDir d;
        return d;
    }
    static QString ArquivoModelo() { return Modelo().path() + u"/modelo.db"_s; }

    static void SetUpTestSuite()
    {
        db::InstalarRotinas();
        if (QFile::exists(ArquivoModelo())) return;
        db::OpcoesCriacao o;
        o.comDemo = true;
        o.senhaDemo = kSenha;
        o.pastaDados = Modelo().path() + u"/dados/"_s;
        o.senhaRole = u"papel"_s;
        db::CriarBanco(ArquivoModelo(), o);
    }

    void SetUp() override
    {
        arquivo_ = pasta_.path() + u"/teste.db"_s;
        ASSERT_TRUE(QFile::copy(ArquivoModelo(), arquivo_));
        sql::ConnectionOptions o;
        o.path = arquivo_;
        o.user = u"FINANCEIRO"_s;
        o.password = kSenha;
        con_ = sql::Connection::open(o);
        con_->exec(u"BEGIN KELTO.PKG_KELTO.SET_EMPRESA(1); END;"_s);
        db_ = std::make_unique<Database>(u"Data_Base"_s);
        db_->setHandle(con_.get());
        db_->Params.setValue(u"SERVER NAME"_s, arquivo_);
        db_->Params.setValue(u"USER NAME"_s, u"FINANCEIRO"_s);
        exec(QStringLiteral("UPDATE KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = '%1/remessa/' || "
                            "SEQUENCIAL_CONTA_CORRENTE || '/'").arg(pasta_.path()));
        QDir().mkpath(dirRemessa());
        RelogioRemessa() = [] { return QDateTime(QDate(2025, 3, 5), QTime(10, 20, 30)); };
        seam_ = std::make_unique<ui::ScopedDialogs>(roteiro);
        // Keep the generator linked: the dispatch finds it among the program's exports.
        (void)&GeraPagamentoEletronicoCNAB240;
    }
    void TearDown() override
    {
        lista_.reset();
        seam_.reset();
        db_->setHandle(nullptr);
    }

    void exec(const QString& sql) { con_->exec(sql); }
    int inteiro(const QString& sql)
    {
        auto st = con_->prepare(sql);
        return st->step() ? st->column(0).toInt() : -1;
    }
    QString dirRemessa() const { return pasta_.path() + u"/remessa/%1/"_s.arg(kConta); }

    // The list of approved payments, shown (FormShow loads it), with payment 301 current.
    TF_Enviar_Pagamento_Banco& abreLista()
    {
        lista_ = std::make_unique<TF_Enviar_Pagamento_Banco>();
        F_Enviar_Pagamento_Banco = lista_.get();
        lista_->TavrikRadioGroup1->setItemIndex(0);
        lista_->show();
        EXPECT_TRUE(lista_->Q_Pagamento.Locate(u"SEQUENCIAL_PAGAMENTO"_s, kPagamento));
        return *lista_;
    }
    // The password dialog: optionally pictured, then the password typed and OK pressed.
    void digitaSenha(bool fotografa)
    {
        roteiro.modal([fotografa](ui::Form& f) {
            auto& s = static_cast<TF_Enviar_Pagamento_Banco_Senha&>(f);
            s.Edit1->setText(kSenha);  // a password edit: the picture shows only its dots
            if (fotografa) Fotografa(s, u"TF_Enviar_Pagamento_Banco_Senha"_s, QSize(360, 160));
            s.B_OK->click();
            if (s.isVisible()) s.B_Cancela->click();
        });
    }

    QTemporaryDir pasta_;
    QString arquivo_;
    std::shared_ptr<sql::Connection> con_;
    std::unique_ptr<Database> db_;
    Roteiro roteiro;
    std::unique_ptr<ui::ScopedDialogs> seam_;
    std::unique_ptr<TF_Enviar_Pagamento_Banco> lista_;
};

// The list, the password dialog and, because payment 301's title is already settled, the
// log report the send stops with (its first page, as the preview would show it).
TEST_F(Fotos, PaymentListPasswordDialogAndLogReport)
{
    const int aprovados = inteiro(u"select count(*) from KELTO_FIN__PAGAMENTO_ELETRONICO where SITUACAO = 'A' and CODIGO_EMPRESA = 1"_s);
    ASSERT_GT(aprovados, 1);
    TF_Enviar_Pagamento_Banco& lista = abreLista();
    EXPECT_EQ(lista.Q_Pagamento.RecordCount(), aprovados);
    EXPECT_EQ(lista.DBGrid1->model()->rowCount(), aprovados);
    Fotografa(lista, u"TF_Enviar_Pagamento_Banco"_s, QSize(960, 480));

    exec(QStringLiteral("UPDATE KELTO_FIN.TITULO_PAGAR SET DATA_BAIXA = 45000 WHERE SEQUENCIAL_TITULO_PAGAR IN "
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
    digitaSenha(true);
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
        {"TF_PesquisaGlobal", &g1, &g1.Query, {}, g1.B_Cancela,
         [&] {
             g1.Query.SQL.Clear();
             g1.Query.SQL.Add(sql + u" where Upper(RAZAO_SOCIAL) like :WordSearch"_s);
             g1.ResultField = 2;
             g1.WordSearch = true;
             EXPECT_TRUE(g1.Open().isNull());
         }},
        {"TF_PesquisaGlobal2", &g2, &g2.Query, {}, g2.B_Cancela,
         [&] { EXPECT_TRUE(g2.Open(sql, 1, 2, 1, pgWordSearch).isNull()); }},
        {"TF_PesquisaGlobal5", &g5, &g5.Query, {}, g5.B_Cancela,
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
    erro.Memo1->setPlainText(u"Não foi possível gravar o pagamento: já existe um registro com esta chave (SEQUENCIAL_PAGAMENTO 301)."_s);
    Fotografa(erro, u"TF_Erro"_s, QSize(460, 220));

    exec(u"insert into KELTO_FIS__INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
         " values (1, 45721, 'NF 77', 'NFE', '77', 'Conta contábil inexistente'),"
         " (1, 45721, 'DUP 1203', 'DUP', '1203', 'Histórico padrão não informado')"_s);
    TF_ProcessarContabilizacaoInconsistencia lista;
    lista.show();  // FormShow opens the rows
    EXPECT_EQ(lista.Q_Inconsistencia->RecordCount(), 2);
    Fotografa(lista, u"TF_ProcessarContabilizacaoInconsistencia"_s, QSize(820, 360));
}

// The host's return form after a real send of payment 301, answered by the bank simulator.
TEST_F(Fotos, HostReturnFormWithTheRowsOfARealSend)
{
    ASSERT_FALSE(frame::entradasNaoDisponiveis().contains(u"ex_gera_pagamento_eletronico_cnab240"_s));
    TF_Enviar_Pagamento_Banco& lista = abreLista();
    digitaSenha(false);
    const QString remessa = dirRemessa() + u"PG050300.REM"_s;
    roteiro.expectMessage(ui::MsgKind::Information, u"Arquivo "_s + remessa + u" gerado !"_s);
    lista.b_enviar->click();
    ASSERT_EQ(roteiro.pending(), 0);
    ASSERT_TRUE(QFile::exists(remessa));

    const QStringList linhas = simulacao::SimulaRetornoCNAB240(
        simulacao::LeArquivoBanco(remessa), QDate(2025, 3, 6), [](int ordem, const QString&) {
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
    const int itens = inteiro(QStringLiteral("select count(*) from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1").arg(kPagamento));
    EXPECT_GE(itens, 1);
    EXPECT_EQ(f.grade->rowCount(), itens);
    EXPECT_TRUE(f.b_processa->isEnabled());
    Fotografa(f, u"TF_Processar_Retorno_Host"_s, QSize(1400, 520));
}

}  // namespace
}  // namespace kelto::teste
