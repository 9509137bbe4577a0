// A picture of every form of this folder as it is laid out: build-folder/forms/shared_forms/<name>.png
// (the snapshot test writes the forms as they open, in each language, to forms/ itself).
#include "BancoTeste.h"
#include "platform/ui/FormSnapshot.h"
#include "shared/C_Detail_Grid.h"
#include "shared/C_Filter.h"
#include "shared/C_Form.h"
#include "shared/C_Form5.h"
#include "shared/C_Global_Form.h"
#include "shared/C_Global_Form5.h"
#include "shared/C_Print_Form.h"
#include "shared/U_Erro.h"
#include "shared/U_ProcessarContabilizacaoInconsistencia.h"

#include <QFileInfo>
#include <memory>

using namespace kelto;
using kelto::teste::BancoTeste;

// BancoTeste supplies the database the forms read; the inserted row gives the inconsistency list
// something to show in its picture (46000 is a day count, as in the error dialog's tests).
TEST(FormPictures, EveryFormIsSavedAsAPng)
{
    BancoTeste banco;
    banco.exec(
        QStringLiteral("insert into KELTO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO,"
                       " DESCRICAO_ERRO) values (1, 46000, 'NF 77', 'NFE', '77', 'Conta contábil inexistente')"));
    // The error dialog is built apart so its memo can be filled before it joins the list; after
    // the std::move at the emplace below, erro no longer owns it.
    auto erro = std::make_unique<TF_Erro>();
    erro->Memo1->setPlainText(QStringLiteral("Registro duplicado: já existe um registro com esta chave."));
    // Each entry pairs the PNG's base name with the form; the unique_ptrs keep every form alive
    // until the test ends.
    std::vector<std::pair<QString, std::unique_ptr<QWidget>>> formas;
    formas.emplace_back(QStringLiteral("TF_Global_Form"), std::make_unique<TF_Global_Form>());
    formas.emplace_back(QStringLiteral("TF_Single_Form"), std::make_unique<TF_Single_Form>());
    formas.emplace_back(QStringLiteral("TF_Global_Form5"), std::make_unique<TF_Global_Form5>());
    formas.emplace_back(QStringLiteral("TF_Single_Form5"), std::make_unique<TF_Single_Form5>());
    formas.emplace_back(QStringLiteral("TFilter"), std::make_unique<TFilter>());
    formas.emplace_back(QStringLiteral("TF_Print_Form"), std::make_unique<TF_Print_Form>());
    formas.emplace_back(QStringLiteral("TF_Detail_Grid"), std::make_unique<TF_Detail_Grid>());
    formas.emplace_back(QStringLiteral("TF_Erro"), std::move(erro));
    formas.emplace_back(QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"),
                        std::make_unique<TF_ProcessarContabilizacaoInconsistencia>());
    for (auto& [nome, forma] : formas) {
        SCOPED_TRACE(nome.toStdString());
        // A form narrower than 200 px is pictured at 420x240, so a 160 px wide form grows to
        // 420x240, while a 480 px wide one keeps its own size.
        if (forma->size().width() < 200) forma->resize(420, 240);
        const QString caminho = ui::saveSnapshot(*forma, QStringLiteral(KELTO_FORMS_DIR "/shared_forms"), nome);
        // Only a non-empty file is required here; a missing file also reports size 0 and so fails.
        EXPECT_GT(QFileInfo(caminho).size(), 0);
    }
}
