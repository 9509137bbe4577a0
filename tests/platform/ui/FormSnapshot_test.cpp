// Renders a sample form in the shape of the module's screens (white tool-bar strip with flat
// buttons, fields, an option group) to snapshots/ under the build folder.
#include "platform/ui/Button.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSnapshot.h"
#include "platform/ui/OptionGroup.h"
#include "platform/ui/SpinEdit.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kelto::ui;

TEST(FormSnapshot, WritesAPngOfTheForm)
{
    Form f;
    f.setCaption(QStringLiteral("Relação Cheques Emitidos"));
    auto* v = new QVBoxLayout(&f);
    v->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QWidget(&f);
    strip->setAutoFillBackground(true);
    strip->setPalette(QPalette(Qt::white));
    strip->setFixedHeight(37);
    auto* bar = new QHBoxLayout(strip);
    for (const char* c : {"&Visualiza", "&Imprime", "&Sair"}) {
        auto* b = new SpeedButton(QString::fromUtf8(c), strip);
        b->setFixedSize(87, 26);
        bar->addWidget(b);
    }
    bar->addStretch();
    v->addWidget(strip);
    auto* body = new QFormLayout;
    auto* og = new OptionGroup(&f);
    og->setCaption(QStringLiteral("Cheques"));
    og->setColumns(2);
    og->setItems({QStringLiteral("Não Impressos"), QStringLiteral("Impressos")});
    og->setItemIndex(0);
    body->addRow(og);
    auto* d1 = new DateEdit(&f);
    d1->setDate(QDate(2024, 1, 2));
    body->addRow(QStringLiteral("Período inicial"), d1);
    body->addRow(QStringLiteral("Período final"), new DateEdit(&f));
    body->addRow(QStringLiteral("Cópias"), new SpinEdit(&f));
    body->addRow(QStringLiteral("Banco"), new QLineEdit(QStringLiteral("001 - Banco do Brasil"), &f));
    v->addLayout(body);
    f.resize(420, 260);

    const QString path = saveSnapshot(f, QStringLiteral(KELTO_SNAPSHOT_DIR), QStringLiteral("sample_form"));
    EXPECT_GT(QFileInfo(path).size(), 0);
    const QImage img(path);
    EXPECT_EQ(img.size(), f.size());
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::white));  // the tool-bar strip
}

// The check names each text its widget cuts, where it is and by how much; at a size that holds
// every text it finds nothing.
TEST(FormSnapshot, NamesEveryTextItsWidgetCuts)
{
    Form f;
    f.setCaption(QStringLiteral("Confirme a senha para enviar o pagamento ao banco..."));
    f.setFixedSize(200, 100);  // fixed: the form may not widen itself to its title
    auto* label = new QLabel(QStringLiteral("Nome do favorecido do pagamento"), &f);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(4, 4, 40, 20);
    auto* botao = new SpeedButton(QStringLiteral("Selecionar &Todos"), &f);
    botao->setObjectName(QStringLiteral("B_selecionar"));
    botao->setGeometry(4, 30, 30, 24);
    auto* busca = new QLineEdit(&f);
    busca->setObjectName(QStringLiteral("Word_Search"));
    busca->setGeometry(4, 60, 24, 22);
    auto* nome = new QLineEdit(QStringLiteral("BANCO DO BRASIL S.A."), &f);
    nome->setObjectName(QStringLiteral("Edit2"));
    nome->setReadOnly(true);
    nome->setGeometry(40, 60, 50, 22);
    f.show();

    QStringList onde;
    for (const TextoCortado& t : textosCortados(f)) {
        onde << t.onde;
        EXPECT_GT(t.precisa, t.tem) << t.descricao().toStdString();
    }
    onde.sort();
    EXPECT_EQ(onde, (QStringList{QStringLiteral("B_selecionar"), QStringLiteral("Edit2"), QStringLiteral("Label1"),
                                 QStringLiteral("Word_Search"), QStringLiteral("[title]")}));
    const QList<TextoCortado> cortados = textosCortados(f);
    ASSERT_FALSE(cortados.isEmpty());
    EXPECT_TRUE(cortados.first().descricao().contains(QStringLiteral("needs")));

    f.setFixedSize(titleWidth(f.Caption()) + 10, 200);
    label->setGeometry(4, 4, label->sizeHint().width() + 2, 20);
    botao->setGeometry(4, 30, botao->sizeHint().width() + 8, 24);
    busca->setGeometry(4, 60, 160, 22);
    nome->setGeometry(4, 90, 220, 22);
    for (const TextoCortado& t : textosCortados(f)) ADD_FAILURE() << t.descricao().toStdString();
}

// A form opens at least as wide as its title needs, and widens when a longer one is set.
TEST(FormSnapshot, AFormIsAsWideAsItsTitle)
{
    Form f;
    f.resize(200, 100);
    f.setCaption(QStringLiteral("Confirme a senha para enviar..."));
    f.show();
    EXPECT_GE(f.width(), titleWidth(f.Caption()));
    EXPECT_GT(f.width(), 200);
    f.setCaption(QStringLiteral("Informe o número da cópia do cheque a imprimir novamente..."));
    EXPECT_GE(f.width(), titleWidth(f.Caption()));
    EXPECT_TRUE(textosCortados(f).isEmpty());
}
