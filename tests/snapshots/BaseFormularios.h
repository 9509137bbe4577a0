#pragma once
// The snapshot and form tests' fixture: a copy of the demo database per test, connected as the
// finance user of company 1, the remittance folders in a temporary folder, the scripted seam.
#include "cnab240/GeradoresCNAB240.h"
#include "platform/data/Database.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "tests/support/ModeloDemo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace kelto::teste {

using namespace Qt::StringLiterals;

const QString kSenha = u"demo-123"_s;
constexpr int kPagamento = 301;  // Banrisul (41), account 3, generic CNAB 240 generator
constexpr int kConta = 3;

struct Roteiro : ui::ScriptedDialogs {
    Roteiro()
    {
        onUnexpected = [](const QString& why) { ADD_FAILURE() << why.toStdString(); };
    }
};

class Fotos : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ModeloDemo(kSenha); }

    void SetUp() override
    {
        arquivo_ = pasta_.path() + u"/teste.db"_s;
        ASSERT_TRUE(QFile::copy(ModeloDemo(kSenha), arquivo_));
        con_ = ConectaFinanceiro(arquivo_, kSenha);
        db_ = std::make_unique<Database>(u"Data_Base"_s);
        db_->setHandle(con_.get());
        db_->Params.setValue(u"SERVER NAME"_s, arquivo_);
        db_->Params.setValue(u"USER NAME"_s, u"FINANCEIRO"_s);
        exec(QStringLiteral("UPDATE KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = '%1/remessa/' || "
                            "SEQUENCIAL_CONTA_CORRENTE || '/'")
                 .arg(pasta_.path()));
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
    // The password dialog: the password typed, antes run (a picture, say), then OK pressed.
    void digitaSenha(std::function<void(TF_Enviar_Pagamento_Banco_Senha&)> antes = {})
    {
        roteiro.modal([antes](ui::Form& f) {
            auto& s = static_cast<TF_Enviar_Pagamento_Banco_Senha&>(f);
            s.Edit1->setText(kSenha);  // a password edit: the picture shows only its dots
            if (antes) antes(s);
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

}  // namespace kelto::teste
