// The module's texts in the three languages: every literal passed to Traduz in the module's
// sources has a finished translation in both files, with the same placeholders, line breaks and
// accelerator; and switching the dispatcher's language changes what real forms show.
#include "cnab240/ValidacaoCNAB240.h"
#include "remittance/LayoutCitiBank.h"
#include "remittance/LayoutPagFor.h"
#include "remittance/LayoutUnibanco.h"
#include "remittance/VerificaArquivo.h"
#include "returns/LeitorRetorno.h"
#include "shared/C_Detail_Grid.h"
#include "shared/C_Filter.h"
#include "shared/C_Form5.h"
#include "shared/U_Datamodule_Library.h"
#include "shared/U_Erro.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;

namespace {

struct Traducao {
    QString texto;
    bool terminada = false;
};

// One entry of a .ts file: its context, source text, translation type and translation.
struct Entrada {
    QString contexto, fonte, tipo, texto;
};

// Every entry of a .ts file, in the file's order; empty (and a failure) when it cannot be read.
QList<Entrada> LeEntradas(const QString& caminho)
{
    QList<Entrada> entradas;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << caminho.toStdString();
        return entradas;
    }
    QXmlStreamReader xml(&f);
    QString contexto, fonte;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"name") {
            contexto = xml.readElementText();
        } else if (xml.name() == u"source") {
            fonte = xml.readElementText();
        } else if (xml.name() == u"translation") {
            Entrada e;
            e.contexto = contexto;
            e.fonte = fonte;
            e.tipo = xml.attributes().value(QLatin1String("type")).toString();  // before the text is read
            e.texto = xml.readElementText();
            entradas.append(e);
        }
    }
    EXPECT_FALSE(xml.hasError()) << caminho.toStdString() << ": " << xml.errorString().toStdString();
    return entradas;
}

// The messages of the "kelto" context of a .ts file; empty (and a failure) when it cannot be read.
QHash<QString, Traducao> LeTs(const QString& caminho)
{
    QHash<QString, Traducao> mensagens;
    for (const Entrada& e : LeEntradas(caminho)) {
        if (e.contexto != QLatin1String(kContextoTraducao)) continue;
        EXPECT_FALSE(mensagens.contains(e.fonte)) << "twice in " << caminho.toStdString() << ": " << e.fonte.toStdString();
        Traducao t;
        t.texto = e.texto;
        t.terminada = e.tipo.isEmpty() && !e.texto.isEmpty();
        mensagens.insert(e.fonte, t);
    }
    return mensagens;
}

QString SemEscapes(const QString& literal)
{
    QString s;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        const QChar c = literal.at(i);
        if (c != u'\\' || i + 1 == literal.size()) {
            s += c;
            continue;
        }
        const QChar e = literal.at(++i);
        s += e == u'r' ? QChar(u'\r') : e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
    }
    return s;
}

// Traduz("...") in the sources, adjacent literals joined, escapes resolved: text -> first place.
QHash<QString, QString> TextosDoCodigo()
{
    static const QRegularExpression chamada(uR"re(\bTraduz\(\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+)\))re"_s);
    static const QRegularExpression literal(uR"re("((?:[^"\\\n]|\\.)*)")re"_s);
    QHash<QString, QString> textos;
    for (const char* pasta : {"frame", "shared", "remittance", "cnab240", "returns", "printing", "platform/core", "platform/ui",
                              "platform/report", "platform/textprint"}) {
        QDirIterator it(QStringLiteral(KELTO_FONTES "/") + QLatin1String(pasta), {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString arquivo = it.next();
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString fonte = QString::fromUtf8(f.readAll());
            for (auto m = chamada.globalMatch(fonte); m.hasNext();) {
                const auto c = m.next();
                QString texto;
                for (auto l = literal.globalMatch(c.captured(1)); l.hasNext();) texto += SemEscapes(l.next().captured(1));
                const int linha = int(fonte.left(c.capturedStart()).count(u'\n')) + 1;
                if (!textos.contains(texto))
                    textos.insert(texto, arquivo.mid(int(sizeof(KELTO_FONTES))) + u':' + QString::number(linha));
            }
        }
    }
    return textos;
}

// The placeholders, sorted and joined ("%1 %2").
std::string Marcadores(const QString& s)
{
    static const QRegularExpression marcador(u"%\\d+"_s);
    QStringList l;
    for (auto m = marcador.globalMatch(s); m.hasNext();) l << m.next().captured();
    l.sort();
    return l.join(u' ').toStdString();
}

int Aceleradores(QString s) { return int(s.remove(u"&&"_s).count(u'&')); }

}  // namespace

TEST(Traducoes, EveryTextOfTheCodeHasAFinishedSpanishAndEnglishTranslation)
{
    const QHash<QString, QString> textos = TextosDoCodigo();
    // The scan itself must see the module's texts, or every check below passes for nothing.
    ASSERT_GT(textos.size(), 100);
    ASSERT_TRUE(textos.contains(u"Enviar Pagamento Eletrônico para o Banco"_s));
    ASSERT_TRUE(textos.contains(u"Arquivo com erro na linha %1 (Tamanho inválido).\rTente gerá-lo novamente!"_s));

    for (const char* lingua : {"es", "en"}) {
        SCOPED_TRACE(lingua);
        const auto ts = LeTs(QStringLiteral(KELTO_TS_DIR "/kelto_financeiro_") + QLatin1String(lingua) + u".ts"_s);
        for (auto it = textos.cbegin(); it != textos.cend(); ++it) {
            const QString& pt = it.key();
            SCOPED_TRACE((it.value() + u": "_s + pt).toStdString());
            const auto t = ts.constFind(pt);
            if (t == ts.cend() || !t->terminada) {
                ADD_FAILURE() << "no finished translation for \"" << pt.toStdString() << "\"";
                continue;
            }
            EXPECT_EQ(Marcadores(t->texto), Marcadores(pt)) << t->texto.toStdString();
            EXPECT_EQ(t->texto.count(u'\r'), pt.count(u'\r')) << t->texto.toStdString();
            EXPECT_EQ(Aceleradores(t->texto), Aceleradores(pt)) << t->texto.toStdString();
        }
    }
}

// Every entry of both files is finished: no entry is marked unfinished, vanished or obsolete, or
// left empty, in any context.
TEST(Traducoes, NoEntryOfTheTranslationFilesIsLeftUnfinished)
{
    for (const char* lingua : {"es", "en"}) {
        SCOPED_TRACE(lingua);
        const QList<Entrada> entradas =
            LeEntradas(QStringLiteral(KELTO_TS_DIR "/kelto_financeiro_") + QLatin1String(lingua) + u".ts"_s);
        for (const Entrada& e : entradas) {
            EXPECT_TRUE(e.tipo.isEmpty()) << e.tipo.toStdString() << ": \"" << e.fonte.toStdString() << "\"";
            EXPECT_FALSE(e.texto.isEmpty()) << "empty: \"" << e.fonte.toStdString() << "\"";
        }
        EXPECT_GT(entradas.size(), 100);
    }
}

TEST(Traducoes, TheLanguageChosenBeforeAFormIsCreatedIsTheOneItShows)
{
    struct Caso {
        int lingua;
        QString titulo, botao, menu, sair, dica;
    };
    const Caso casos[] = {
        {2, u"Mensaje"_s, u"&Aceptar"_s, u"Copiar información técnica"_s, u"&Salir"_s, u"Cerrar la pantalla"_s},
        {3, u"Message"_s, u"&OK"_s, u"Copy technical information"_s, u"E&xit"_s, u"Close the screen"_s},
        {1, u"Mensagem"_s, u"&OK"_s, u"Copiar informações técnicas"_s, u"&Sair"_s, u"Fechar a tela"_s},
    };
    TsiLangDispatcher d;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lingua);
        d.setActiveLanguage(c.lingua);
        EXPECT_EQ(d.traducaoCarregada(), c.lingua != 1);
        TF_Erro erro;
        EXPECT_EQ(erro.Caption(), c.titulo);
        EXPECT_EQ(erro.SpeedButton1->Caption(), c.botao);
        EXPECT_EQ(erro.Copiarinformaestcnicas1->text(), c.menu);
        TF_Single_Form5 tela;
        EXPECT_EQ(tela.B_Sair->Caption(), c.sair);
        EXPECT_EQ(tela.B_Sair->toolTip(), c.dica);
        EXPECT_EQ(tela.Sair1->text(), c.sair);
    }
}

TEST(Traducoes, MessagesKeepTheirValuesAndLineBreaksAndFollowALaterSwitch)
{
    struct Caso {
        int lingua;
        QString linha, remessa;
    };
    const Caso casos[] = {
        {3, u"File with an error in line 7 (invalid length).\rTry generating it again!"_s,
         u"Attention! A remittance file cannot be processed as a return file!"_s},
        {2, u"Archivo con error en la línea 7 (Tamaño inválido).\r¡Intente generarlo nuevamente!"_s,
         u"¡Atención! ¡Un archivo de Remesa no puede ser procesado como Retorno!"_s},
        // Back to Portuguese: byte for byte the texts of the code.
        {1, u"Arquivo com erro na linha 7 (Tamanho inválido).\rTente gerá-lo novamente!"_s,
         u"Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"_s},
    };
    TsiLangDispatcher d;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lingua);
        d.setActiveLanguage(c.lingua);
        EXPECT_EQ(MensagemVerificacao::Linha(7), c.linha);
        EXPECT_EQ(MensagemArquivoRemessa(), c.remessa);  // asked again after every switch
    }
}

// Spanish and English punctuation as a clerk reads it: no blank before "...", "!", "?", ":" or ";",
// and in Spanish every "!" and "?" opened by its "¡" and "¿". A text the code joins from pieces
// ("Arquivo " + name + " gerado !") is read joined, as the message shows it.
TEST(Traducoes, PunctuationReadsAsTheLanguageWritesIt)
{
    static const QRegularExpression espacoAntes(u"\\s(\\.\\.\\.|[!?:;])"_s);
    auto abreFecha = [](const QString& t, QChar abre, QChar fecha) {
        int abertos = 0;
        for (QChar c : t) {
            if (c == abre)
                ++abertos;
            else if (c == fecha && abertos-- == 0)
                return false;
        }
        return abertos == 0;
    };
    const QList<QStringList> juntados = {{u"Arquivo "_s, u"PG050300.REM"_s, u" gerado !"_s},
                                         {u"Arquivo "_s, u"PG050300.TXT"_s, u" gerado!"_s}};
    for (const char* lingua : {"es", "en"}) {
        SCOPED_TRACE(lingua);
        const auto ts = LeTs(QStringLiteral(KELTO_TS_DIR "/kelto_financeiro_") + QLatin1String(lingua) + u".ts"_s);
        auto traduz = [&](const QString& pt) { return ts.contains(pt) ? ts.value(pt).texto : pt; };
        QStringList textos;
        for (auto it = ts.cbegin(); it != ts.cend(); ++it) {
            // A piece of a joined text is read joined, below.
            if (it.key().startsWith(u' ') || it.key().endsWith(u' ')) continue;
            textos << it->texto;
        }
        for (const QStringList& partes : juntados) {
            QString junto;
            for (int i = 0; i < partes.size(); ++i) junto += i == 1 ? partes[i] : traduz(partes[i]);
            textos << junto;
        }
        for (const QString& t : textos) {
            SCOPED_TRACE(t.toStdString());
            EXPECT_FALSE(t.contains(espacoAntes)) << "a blank before the punctuation";
            if (QLatin1String(lingua) == u"es") {
                EXPECT_TRUE(abreFecha(t, u'¡', u'!')) << "\"!\" without its \"¡\"";
                EXPECT_TRUE(abreFecha(t, u'¿', u'?')) << "\"?\" without its \"¿\"";
            }
        }
    }
}

// A caption that promises a dialog ends in "..." straight after its word in Portuguese too ("Confirme
// a senha para cancelar..."), though the Portuguese messages keep their blank before "!".
TEST(Traducoes, NoPortugueseTextHasABlankBeforeItsDots)
{
    static const QRegularExpression espacoReticencias(u"\\s\\.\\.\\."_s);
    const QHash<QString, QString> textos = TextosDoCodigo();
    ASSERT_GT(textos.size(), 100);
    for (auto it = textos.cbegin(); it != textos.cend(); ++it)
        EXPECT_FALSE(it.key().contains(espacoReticencias)) << it.value().toStdString() << ": " << it.key().toStdString();
    for (const char* lingua : {"es", "en"}) {
        const auto ts = LeTs(QStringLiteral(KELTO_TS_DIR "/kelto_financeiro_") + QLatin1String(lingua) + u".ts"_s);
        for (auto it = ts.cbegin(); it != ts.cend(); ++it)
            EXPECT_FALSE(it.key().contains(espacoReticencias)) << lingua << " key: " << it.key().toStdString();
    }
}

// The small dialogs' two buttons speak one language: "Aceptar" beside "Cancelar", not "Cancela".
TEST(Traducoes, TheDialogButtonsOfASpanishSessionAreSpanish)
{
    TsiLangDispatcher d;
    d.setActiveLanguage(2);
    ASSERT_TRUE(d.traducaoCarregada());
    TFilter filtro;
    EXPECT_EQ(filtro.B_OK->Caption(), u"&Aceptar"_s);
    EXPECT_EQ(filtro.B_Cancela->Caption(), u"&Cancelar"_s);
    TF_Detail_Grid detalhe;
    EXPECT_EQ(detalhe.B_Cancela->Caption(), u"&Cancelar"_s);
    d.setActiveLanguage(1);
}

namespace kelto::teste {
namespace {

// The remarks the bank checks leave in the remittance log are written in the clerk's language,
// so its report shows them so; in Portuguese they are the texts stored until now.
TEST(Traducoes, TheRemittanceLogsRemarksAreInTheClerksLanguage)
{
    ItemArquivo semModalidade;
    semModalidade.TIPO = u"D"_s;
    ItemArquivo desconhecida = semModalidade;
    desconhecida.MODALIDADE_PAGAMENTO = u"99"_s;
    ParametroRemessa p;
    p.CODIGO_BANCO = u"341"_s;
    p.VERSAO_LEIAUTE_ARQUIVO_PAGFOR = u"089"_s;
    p.DENSIDADE_GRAVACAO_PAGFOR = u"01600"_s;
    auto primeira = [](const std::vector<ProblemaRemessa>& log) { return log.empty() ? QString() : log.front().Mensagem; };
    auto ultima = [](const std::vector<ProblemaRemessa>& log) { return log.empty() ? QString() : log.back().Mensagem; };
    struct Caso {
        int lingua;
        QString semModalidade, unibanco, cnab240;
    };
    const Caso casos[] = {
        {3, u"Payment modality invalid or not filled in!"_s, u"Payment modality 99 is not generated in the Unibanco file!"_s,
         u"Payment modality 99 is not generated in the CNAB 240 file!"_s},
        {2, u"¡Modalidad de pago inválida o no informada!"_s,
         u"¡La modalidad de pago 99 no se genera en el archivo de Unibanco!"_s,
         u"¡La modalidad de pago 99 no se genera en el archivo CNAB 240!"_s},
        {1, u"Modalidade de pagamento inválida ou não preenchida!"_s,
         u"Modalidade de pagamento 99 não é gerada no arquivo do Unibanco!"_s,
         u"Modalidade de pagamento 99 não é gerada no arquivo CNAB 240!"_s},
    };
    TsiLangDispatcher d;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lingua);
        d.setActiveLanguage(c.lingua);
        EXPECT_EQ(ultima(ValidaItemCitiBank(semModalidade)), c.semModalidade);
        EXPECT_EQ(primeira(ValidaItemPagFor(semModalidade)), c.semModalidade);
        EXPECT_EQ(ultima(ValidaItemUnibanco(desconhecida)), c.unibanco);
        EXPECT_EQ(ultima(ValidaItensCNAB240({desconhecida}, p)), c.cnab240);
    }
}

}  // namespace
}  // namespace kelto::teste
