// The database routines of U_RotinasSistema, on the schema with a small fixture per test.
#include "shared/U_RotinasSistema.h"

#include "database/demo/DadosDemo.h"
#include "platform/core/Excecoes.h"
#include "platform/data/Database.h"
#include "platform/data/StatementLog.h"
#include "tests/frame/FrameTeste.h"

#include <QImage>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cmath>

using namespace kelto;
using namespace Qt::StringLiterals;

namespace {

class RotinasSistema : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every Database named "Data_Base" is pointed at this test's file host; the logo test
        // later detaches it with nullptr to make a query fail.
        dataBase.setHandle(banco.host.get());
        teste::Executa(*banco.host, u"delete from KELTO.CONFIG_KELTO"_s);
        empresa(1, u"Frigorífico Ávila Ltda"_s);
        teste::Executa(*banco.host, u"BEGIN KELTO.PKG_KELTO.SET_EMPRESA(1); END;"_s);
        // Cleared after the setup statements, so each check on StatementLog sees only what the
        // routine under test ran.
        StatementLog::Clear();
    }
    // Inserts one company row; the logo defaults to an empty QVariant, so company 1 starts with
    // none.
    void empresa(int codigo, const QString& nome, const QVariant& logo = {})
    {
        teste::Executa(*banco.host,
                       u"insert into KELTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) values (?1, ?2, ?3)"_s,
                       {codigo, nome, logo});
    }
    teste::BancoArquivo banco;
    Database dataBase{u"Data_Base"_s};
};

TEST_F(RotinasSistema, BuscaNomeEmpresa)
{
    struct Caso {
        const char* nome;
        double codigo;
        QString esperado;
        bool consulta;
    };
    // Codes 0 and -1 answer "<Todas>" without a query. Only a to z are upper-cased: "Frigorífico
    // Ávila" gives "FRIGORíFICO ÁVILA", with í kept lower. Code 99 runs one query and answers an
    // empty QString.
    const Caso casos[] = {
        {"zero is every company", 0, u"<Todas>"_s, false},
        {"negative too", -1, u"<Todas>"_s, false},
        {"upper case of a to z only", 1, u"FRIGORíFICO ÁVILA LTDA"_s, true},
        {"no such company", 99, QString(), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared per case, so the count below belongs to this case alone.
        StatementLog::Clear();
        EXPECT_EQ(BuscaNomeEmpresa(c.codigo), c.esperado);
        EXPECT_EQ(StatementLog::Entries().size(), c.consulta ? 1 : 0);
    }
}

TEST_F(RotinasSistema, EmpresaAtualIsTheSessionsCompany)
{
    // SetUp chose company 1; switching to 4 shows EmpresaAtual reads the session value, as an
    // Int-typed QVariant.
    teste::Executa(*banco.host, u"BEGIN KELTO.PKG_KELTO.SET_EMPRESA(4); END;"_s);
    const QVariant v = EmpresaAtual();
    EXPECT_EQ(v.typeId(), QMetaType::Int);
    EXPECT_EQ(v.toInt(), 4);
}

TEST_F(RotinasSistema, LeConfiguracao)
{
    // SetUp emptied the table, so no row gives an invalid QVariant. This differs from the null
    // column below, which comes back valid but null.
    EXPECT_FALSE(LeConfiguracao(u"validar_cnpj_cpf"_s).isValid()) << "empty table";
    teste::Executa(
        *banco.host,
        u"insert into KELTO.CONFIG_KELTO (VALIDAR_CNPJ_CPF, CODIGO_COOPERATIVA, OBRIGATORIO_BANCO_PAGAR) values (1, 321, 0)"_s);
    EXPECT_EQ(LeConfiguracao(u"validar_cnpj_cpf"_s).toInt(), 1);
    EXPECT_EQ(LeConfiguracao(u"CODIGO_COOPERATIVA"_s).toInt(), 321);
    EXPECT_TRUE(LeConfiguracao(u"IMPRESSAO_VENCIMENTO_FAT"_s).isNull()) << "a null column";
    // The column name goes into the SELECT as given, case kept, ending in CRLF.
    EXPECT_THAT(StatementLog::Entries(), ::testing::Contains(u"SELECT validar_cnpj_cpf FROM KELTO.CONFIG_KELTO\r\n"_s));
}

TEST_F(RotinasSistema, LeConfiguracaoRefusesAnythingButAColumnName)
{
    // A statement tail, an empty name and a name with a space each throw EDatabaseError. The empty
    // log afterwards shows each was refused before any statement ran.
    for (const QString& c : {u"1 FROM DUAL; --"_s, u""_s, u"a b"_s}) {
        SCOPED_TRACE(c.toStdString());
        EXPECT_THROW(LeConfiguracao(c), EDatabaseError);
    }
    EXPECT_TRUE(StatementLog::Entries().isEmpty());
}

TEST_F(RotinasSistema, DataHoraServidorIsTheServersClock)
{
    const TDateTime antes = kelto::Now();
    const TDateTime servidor = DataHoraServidor();
    // TDateTime counts days, so 1.0/1440 is one minute.
    EXPECT_LT(std::abs(servidor - antes), 1.0 / 1440);  // the embedded server is this machine
    // ElementsAre demands exactly this one statement and no other.
    EXPECT_THAT(StatementLog::Entries(), ::testing::ElementsAre(u"SELECT SYSDATE \"Data\" FROM DUAL\r\n"_s));
}

TEST_F(RotinasSistema, LogotipoEmpresa)
{
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "no logo";
    teste::Executa(*banco.host, u"update KELTO_FIS.EMPRESA set LOGOTIPO = ?1 where CODIGO_EMPRESA = 1"_s,
                   {QByteArray("não é um bitmap")});
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "bytes that are no image";
    teste::Executa(*banco.host, u"update KELTO_FIS.EMPRESA set LOGOTIPO = ?1 where CODIGO_EMPRESA = 1"_s,
                   {db::LogotipoDemoBmp()});
    const auto logo = LogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->isNull());
    // With no handle the query fails, and LogotipoEmpresa answers nullptr instead of throwing.
    dataBase.setHandle(nullptr);
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "a failing query answers nullptr";
}

// A plain TEST with no fixture and no database.
TEST(RotinasSistemaSemBanco, TemDireitoGrantsEverything)
{
    EXPECT_TRUE(TemDireito(u"print"_s, u"TF_Print_Form"_s));
    // Even empty names are granted.
    EXPECT_TRUE(TemDireito(QString(), QString()));
}

}  // namespace
