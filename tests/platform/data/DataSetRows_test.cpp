// Records added at the end, reading records by place, the UpdateRecord notification, observers
// and blob fields, on the in-memory table of BaseDeTeste.
#include "platform/data/Query.h"

#include "platform/core/Excecoes.h"
#include "tests/platform/data/BaseDeTeste.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kelto;
using kelto::teste::BaseDeTeste;

namespace {

// Each test gets a Query `q` that is bound only by the name "Data_Base". The base SetUp has
// attached that name to the in-memory connection, so the name is resolved when `q` opens. Every
// test starts from the same three rows, with SEQ 1, 2 and 3, where the third row is all nulls
// apart from SEQ.
class DataSetRows : public BaseDeTeste {
protected:
    Query q;
    void SetUp() override
    {
        // The base SetUp has to run first. It creates and fills the table and lends the handle;
        // without it, opening `q` would find no table.
        BaseDeTeste::SetUp();
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.Add(QStringLiteral("select seq, nome from item order by seq"));
    }
    // The upper-case names reach the lower-case columns of the select, so the lookup ignores case.
    // The field is looked up again on each call, so these helpers follow whatever query text is
    // open at the time.
    Field& seq() { return q.FieldByName(QStringLiteral("SEQ")); }
    Field& nome() { return q.FieldByName(QStringLiteral("NOME")); }

    // The visible records' SEQ in order, read by place.
    QStringList seqs()
    {
        QStringList r;
        // AsStringAt reads the i-th visible record without moving the cursor. That is why calling
        // seqs() between steps leaves RecNo as the test set it.
        for (int i = 0; i < q.RecordCount(); ++i) r.append(seq().AsStringAt(i));
        return r;
    }
    // The cursor is left on the posted record. Under cached updates the row stays pending in
    // memory; without them the Post writes it to the table, and the LiveDelete test checks this
    // with linhas.
    void acrescenta(int valor, const char* texto = "x")
    {
        q.Append();
        seq().setAsInteger(valor);
        nome().setAsString(QString::fromUtf8(texto));
        q.Post();
    }
};

}  // namespace

TEST_F(DataSetRows, AppendsLandAtTheEndWithTheCursorOnThem)
{
    // Cached updates keep the appended rows in the data set only, so the positions can be checked
    // without touching the table.
    q.setCachedUpdates(true);
    q.Open();
    // The cursor starts on the first record to show that an append still lands at the end,
    // wherever the cursor was.
    q.First();
    std::vector<Bookmark> marcas;
    for (int v : {10, 11, 12}) {
        SCOPED_TRACE(v);
        acrescenta(v);
        // Starting from three rows, the appends become record 4 of 4, then 5 of 5, then 6 of 6.
        EXPECT_EQ(q.RecNo(), q.RecordCount());
        EXPECT_EQ(seq().AsInteger(), v);
        EXPECT_FALSE(q.Eof());
        EXPECT_FALSE(q.Bof());
        EXPECT_EQ(q.State(), DataSetState::Browse);
        marcas.push_back(q.GetBookmark());
    }
    EXPECT_EQ(seqs(), (QStringList{"1", "2", "3", "10", "11", "12"}));
    // Bookmarks of the appended records stay good, also after an insert in the middle.
    q.First();
    q.Next();
    // Insert places the new record before the current one, which is record 2 (SEQ 2). So SEQ 5
    // takes place 2 and everything after it moves down one place.
    q.Insert();
    seq().setAsInteger(5);
    q.Post();
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(seqs(), (QStringList{"1", "5", "2", "3", "10", "11", "12"}));
    for (size_t i = 0; i < marcas.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(q.BookmarkValid(marcas[i]));
        q.GotoBookmark(marcas[i]);
        EXPECT_EQ(seq().AsInteger(), 10 + static_cast<int>(i));
        // The insert pushed each appended record down one place: 10 goes from place 4 to 5, 11
        // from 5 to 6, and 12 from 6 to 7.
        EXPECT_EQ(q.RecNo(), 5 + static_cast<int>(i));
    }
    acrescenta(13);
    // There are seven visible records, so the new append becomes the eighth. As a cached row it
    // still reports as a pending insert.
    EXPECT_EQ(q.RecNo(), 8);
    EXPECT_EQ(q.RecordUpdateStatus(), UpdateStatus::Inserted);
}

TEST_F(DataSetRows, AppendsUnderAFilterShowOnlyWhenTheyMatch)
{
    q.setCachedUpdates(true);
    // With the filter SEQ > 5, none of the rows 1, 2 and 3 is visible, so the open set is empty.
    q.setFilter(QStringLiteral("seq > 5"));
    q.setFiltered(true);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    struct Caso {
        int valor;
        int contagem;  // visible records after the post
        int atual;     // SEQ of the current record after the post
    };
    // Traced case by case: 20 matches, so one record is visible and current. 2 is hidden, so the
    // count stays 1 and the cursor stays on 20. 30 matches, giving two records. 4 is hidden, so
    // the cursor stays on 30.
    const Caso casos[] = {{20, 1, 20}, {2, 1, 20}, {30, 2, 30}, {4, 2, 30}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        acrescenta(c.valor);
        EXPECT_EQ(q.RecordCount(), c.contagem);
        // After each post the current record is the last visible one, so RecNo equals the visible
        // count.
        EXPECT_EQ(q.RecNo(), c.contagem);
        EXPECT_EQ(seq().AsInteger(), c.atual);
    }
    EXPECT_EQ(seqs(), (QStringList{"20", "30"}));
    // An append goes after the last visible record, so hidden ones end up after it.
    q.setFiltered(false);
    // Traced through the appends: 2 went after 20, giving 20,2. Then 30 went after 20, the last
    // visible record, giving 20,30,2. Then 4 went after 30, giving 20,30,4,2.
    EXPECT_EQ(seqs(), (QStringList{"1", "2", "3", "20", "30", "4", "2"}));
}

TEST_F(DataSetRows, AppendAfterADeletedLastRecordKeepsTheOrder)
{
    q.setCachedUpdates(true);
    q.Open();
    q.Last();
    q.Delete();  // stays in memory as a pending delete, after every visible record
    // Deleting the last of three records leaves the cursor on the new last one, at place 2.
    EXPECT_EQ(q.RecNo(), 2);
    acrescenta(9);
    // 9 goes after SEQ 2, the last visible record. It is placed ahead of the hidden pending delete
    // of 3, which does not show in the visible list.
    EXPECT_EQ(seqs(), (QStringList{"1", "2", "9"}));
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_EQ(seq().AsInteger(), 9);
    // CancelUpdates drops the pending append and brings back the deleted row in its old place.
    q.CancelUpdates();
    EXPECT_EQ(seqs(), (QStringList{"1", "2", "3"}));
}

TEST_F(DataSetRows, PostedEditsKeepTheirPlaceUnlessTheyLeaveTheFilter)
{
    q.setCachedUpdates(true);
    // Only SEQ 1 and 2 pass this filter.
    q.setFilter(QStringLiteral("seq < 3"));
    q.setFiltered(true);
    q.Open();
    q.First();
    q.Edit();
    nome().setAsString(QStringLiteral("novo"));
    q.Post();
    // This edit keeps the record inside the filter, so it stays at place 1.
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_EQ(nome().AsString(), QStringLiteral("novo"));
    q.Edit();
    seq().setAsInteger(7);  // out of the filter: the next record takes its place
    q.Post();
    // SEQ 1 became 7 and left the filter, so only SEQ 2 remains visible.
    EXPECT_EQ(seqs(), (QStringList{"2"}));
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_EQ(seq().AsInteger(), 2);
    q.Edit();
    seq().setAsInteger(8);
    q.Post();
    EXPECT_TRUE(q.IsEmpty());
    // With nothing visible, RecNo is 0 and Eof is true.
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_TRUE(q.Eof());
    q.setFiltered(false);
    // Edited records keep their places in the unfiltered list and are not re-sorted by the query's
    // order by.
    EXPECT_EQ(seqs(), (QStringList{"7", "8", "3"}));
}

TEST_F(DataSetRows, LiveDeleteInTheMiddleKeepsLaterBookmarks)
{
    // No cached updates here, so the Delete and the append reach the table at once. The table is
    // checked through linhas.
    q.Open();
    q.Last();
    // This bookmark is taken on SEQ 3 while it is at place 3. After the delete, the same record
    // sits at place 2.
    const Bookmark ultimo = q.GetBookmark();
    q.First();
    q.Next();
    q.Delete();
    EXPECT_EQ(linhas(QStringLiteral("select seq from item order by seq")), (QStringList{"1", "3"}));
    EXPECT_EQ(seqs(), (QStringList{"1", "3"}));
    // After the second record is deleted, the cursor lands on the record that followed it.
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(seq().AsInteger(), 3);
    q.First();
    q.GotoBookmark(ultimo);
    EXPECT_EQ(seq().AsInteger(), 3);
    acrescenta(4, "quatro");
    // Row 3 was inserted with NULL in NOME, and linhas shows that null as "~".
    EXPECT_EQ(linhas(QStringLiteral("select seq, nome from item order by seq")), (QStringList{"1|um", "3|~", "4|quatro"}));
    EXPECT_EQ(seqs(), (QStringList{"1", "3", "4"}));
}

TEST_F(DataSetRows, ReadingByPlaceNeitherMovesNorNotifies)
{
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("select seq, nome, valor, data from item order by seq"));
    q.Open();
    // The display format affects DisplayTextAt only. AsStringAt still gives the general form,
    // "10,5", and a null gives an empty display text rather than "0,00".
    q.FieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#,##0.00"));
    // The cursor is now on record 2. This is why RowBookmark(1), which counts rows from 0, matches
    // GetBookmark.
    q.Next();
    int eventos = 0, rolagens = 0;
    // Both counters must stay at zero, because reading by place neither scrolls nor sends events.
    const int ouvinte = q.Subscribe([&](DataSet&, DataEvent) { ++eventos; });
    q.AfterScroll = [&](DataSet&) { ++rolagens; };
    Field& valor = q.FieldByName(QStringLiteral("VALOR"));
    Field& data = q.FieldByName(QStringLiteral("DATA"));
    EXPECT_EQ(valor.AsStringAt(0), QStringLiteral("10,5"));
    EXPECT_EQ(valor.DisplayTextAt(1), QStringLiteral("20,25"));
    EXPECT_DOUBLE_EQ(valor.AsFloatAt(1), 20.25);
    EXPECT_TRUE(valor.IsNullAt(2));
    EXPECT_EQ(valor.DisplayTextAt(2), QString());
    EXPECT_EQ(data.AsVariantAt(1).toDateTime(), FromTDateTime(45001.5));
    // RowValue takes the field object rather than its name. It reads row 0, where SEQ is 1.
    EXPECT_EQ(q.RowValue(0, seq()).toDouble(), 1.0);
    EXPECT_EQ(q.RowBookmark(1).id, q.GetBookmark().id);
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(eventos, 0);
    EXPECT_EQ(rolagens, 0);

    // The stored values, not an edit in progress.
    q.Edit();
    nome().setAsString(QStringLiteral("mudou"));
    // The read by place sees the stored value "dois". The edit buffer, read through AsString,
    // holds the pending "mudou".
    EXPECT_EQ(nome().AsStringAt(1), QStringLiteral("dois"));
    EXPECT_EQ(nome().AsString(), QStringLiteral("mudou"));
    q.Cancel();

    // -1 and 3 lie just outside the valid rows 0..2 of the three records.
    for (int fora : {-1, 3}) {
        SCOPED_TRACE(fora);
        EXPECT_THROW(seq().AsStringAt(fora), EDatabaseError);
        EXPECT_THROW(q.RowBookmark(fora), EDatabaseError);
    }
    Query outra;
    outra.setDatabaseName(QStringLiteral("Data_Base"));
    outra.SQL.Add(QStringLiteral("select seq from item"));
    outra.Open();
    // A field that belongs to another query is refused even though its column name matches.
    EXPECT_THROW(q.RowValue(0, outra.Fields(0)), EDatabaseError);
    q.Close();
    // Once the data set is closed, no row can be read by place.
    EXPECT_THROW(q.RowValue(0, seq()), EDatabaseError);
    q.Unsubscribe(ouvinte);  // the counter dies with this test, before q
}

TEST_F(DataSetRows, UpdateRecordComesBeforeEveryPost)
{
    q.Open();
    QString digitado;  // what a data-aware control would hold
    std::vector<DataEvent> vistos;
    // Acts as the data-aware control. On UpdateRecord it writes the pending text into NOME.
    // std::exchange empties `digitado`, so a second UpdateRecord in the same post writes nothing.
    const int controle = q.Subscribe([&](DataSet& ds, DataEvent e) {
        vistos.push_back(e);
        if (e == DataEvent::UpdateRecord && !digitado.isEmpty()) {
            const QString texto = std::exchange(digitado, QString());
            ds.FieldByName(QStringLiteral("NOME")).setAsString(texto);
        }
    });
    // UpdateRecord is only allowed while editing or inserting; in browse state it throws.
    EXPECT_THROW(q.UpdateRecord(), EDatabaseError) << "browse state";

    struct Caso {
        const char* como;
        std::function<void()> grava;
    };
    // These are three routes to a post: an explicit Post, a move, and a Locate. The move and the
    // Locate must post the edit first.
    const Caso casos[] = {
        {"Post", [&] { q.Post(); }},
        {"a move posts what was typed", [&] { q.Next(); }},
        {"a locate posts what was typed", [&] { q.Locate(QStringLiteral("SEQ"), 3); }},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        q.First();
        q.Edit();  // nothing changed through the fields: only the typed text makes it modified
        // Each case writes its own text (t1, t2, t3), so the table check shows that this case's
        // post reached the table.
        const QString texto = QStringLiteral("t%1").arg(++n);
        digitado = texto;
        vistos.clear();
        c.grava();
        ASSERT_FALSE(vistos.empty());
        // The control must be asked for its text before anything else happens in the post.
        EXPECT_EQ(vistos.front(), DataEvent::UpdateRecord);
        EXPECT_EQ(q.State(), DataSetState::Browse);
        EXPECT_EQ(linhas(QStringLiteral("select nome from item where seq = 1")), QStringList{texto});
    }

    // A control that cannot write its text stops the post; the record stays in edit.
    q.First();
    q.Edit();
    // This second observer writes "x" into the numeric SEQ during UpdateRecord. The conversion
    // error comes out of Post and aborts it.
    const int id = q.Subscribe([](DataSet& ds, DataEvent e) {
        if (e == DataEvent::UpdateRecord) ds.FieldByName(QStringLiteral("SEQ")).setAsString(QStringLiteral("x"));
    });
    EXPECT_THROW(q.Post(), EConvertError);
    EXPECT_EQ(q.State(), DataSetState::Edit);
    q.Unsubscribe(id);
    q.Cancel();
    // The failed post and the Cancel leave the table untouched.
    EXPECT_EQ(linhas(QStringLiteral("select seq from item order by seq")), (QStringList{"1", "2", "3"}));
    q.Unsubscribe(controle);
}

// A control destroyed by another one's handler is not called for the rest of that event; every
// observer still subscribed hears the destruction, after the close, and needs no Unsubscribe.
TEST_F(DataSetRows, ObserversMayLeaveDuringAnEventAndHearTheDestructionLast)
{
    // Held through unique_ptr so the data set can be destroyed mid-test and its last events
    // checked afterwards.
    auto ds = std::make_unique<Query>();
    ds->setDatabaseName(QStringLiteral("Data_Base"));
    ds->SQL.Add(QStringLiteral("select seq from item order by seq"));
    ds->Open();
    std::vector<DataEvent> primeiro, segundo;
    int idSegundo = 0;
    const int idPrimeiro = ds->Subscribe([&](DataSet& d, DataEvent e) {
        primeiro.push_back(e);
        // The first observer is called first, so removing the second observer here keeps the
        // second from hearing this Scrolled event.
        if (e == DataEvent::Scrolled) d.Unsubscribe(idSegundo);
        if (e == DataEvent::Destroyed) d.Unsubscribe(idPrimeiro);  // already gone: nothing happens
    });
    // The id is assigned after the first lambda exists. The lambda captures it by reference, so it
    // sees the real id when Scrolled arrives.
    idSegundo = ds->Subscribe([&](DataSet&, DataEvent e) { segundo.push_back(e); });
    const int idTerceiro = ds->Subscribe([&](DataSet&, DataEvent e) { segundo.push_back(e); });
    ds->Next();
    EXPECT_EQ(segundo, std::vector<DataEvent>{DataEvent::Scrolled}) << "only the third one heard it";
    ds->Unsubscribe(idTerceiro);
    // Unsubscribing an id that is already gone does nothing.
    ds->Unsubscribe(idTerceiro);
    ds.reset();
    EXPECT_EQ(primeiro, (std::vector<DataEvent>{DataEvent::Scrolled, DataEvent::Closed, DataEvent::Destroyed}));
    // The third observer was removed before reset, so `segundo` still holds only the one Scrolled
    // event.
    EXPECT_EQ(segundo.size(), 1u);
}

TEST_F(DataSetRows, BlobColumnsHoldBytes)
{
    // This table is created through the engine after SetUp. Its second row has a NULL blob.
    conn->execScript(QStringLiteral("CREATE TABLE foto (id INTEGER, imagem BLOB);"
                                    "INSERT INTO foto VALUES (1, X'00FF41'), (2, NULL);"));
    Query copia;  // a computed column, typed by its value
    copia.setDatabaseName(QStringLiteral("Data_Base"));
    copia.SQL.Add(QStringLiteral("select id, nvl(imagem, imagem) copia from foto order by id"));
    copia.Open();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("select id, imagem from foto order by id"));
    q.Open();
    Field& imagem = q.FieldByName(QStringLiteral("IMAGEM"));
    // The length is given explicitly because the bytes start with a zero byte, which would end a
    // construction from a plain C string.
    const QByteArray bytes("\x00\xff\x41", 3);
    for (Field* f : {&imagem, &copia.FieldByName(QStringLiteral("COPIA"))}) {
        SCOPED_TRACE(f->FieldName().toStdString());
        EXPECT_EQ(f->DataType(), FieldType::Blob);
        EXPECT_EQ(f->AsBytes(), bytes);
        EXPECT_EQ(f->AsVariant(), QVariant(bytes));
        // AsString maps each byte to one Latin-1 character.
        EXPECT_EQ(f->AsString(), QString::fromLatin1(bytes));
        EXPECT_EQ(f->DisplayText(), QStringLiteral("(BLOB)"));
        EXPECT_THROW(f->AsFloat(), EConvertError);
        EXPECT_THROW(f->AsInteger(), EConvertError);
        // Row 1 holds NULL for both columns.
        EXPECT_TRUE(f->IsNullAt(1));
        EXPECT_EQ(f->AsVariantAt(0), QVariant(bytes));
    }
    EXPECT_TRUE(q.Locate(QStringLiteral("IMAGEM"), bytes));
    // Locate compares whole byte arrays, so a single matching leading byte is not a match.
    EXPECT_FALSE(q.Locate(QStringLiteral("IMAGEM"), QByteArray("\x00", 1)));
    // Written back: a change of bytes only is still a change.
    q.Edit();
    // Only the last byte changes, and the post must still write the row.
    imagem.setAsBytes(QByteArray("\x00\xff\x42", 3));
    q.Post();
    {
        auto gravadas = conn->prepare(QStringLiteral("select imagem from foto order by id"));
        ASSERT_TRUE(gravadas->step());
        // The value is read raw, to show that it was stored with the blob kind and not as text.
        EXPECT_EQ(gravadas->rawColumn(0).kind, sql::Statement::Raw::Kind::Blob);
        EXPECT_EQ(gravadas->rawColumn(0).bytes.toByteArray(), QByteArray("\x00\xff\x42", 3));
        ASSERT_TRUE(gravadas->step());
        EXPECT_EQ(gravadas->rawColumn(0).kind, sql::Statement::Raw::Kind::Null);
        EXPECT_FALSE(gravadas->step());
    }
    q.Edit();
    EXPECT_THROW(imagem.setAsFloat(1.5), EConvertError);
    // Clear sets the blob to null. After the post, both rows are null, so the count is 2.
    imagem.Clear();
    q.Post();
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from foto where imagem is null")), QStringList{"2"});
}
