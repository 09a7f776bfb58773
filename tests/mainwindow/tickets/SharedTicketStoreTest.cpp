#include "IdCardReader.h"
#include "IdCardSession.h"
#include "PostgresServer.h"
#include "TestSupport.h"
#include "TicketDatabase.h"
#include "TicketPrompter.h"
#include "TicketSession.h"
#include "TicketStoreConfig.h"

#include <QMutex>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtConcurrent>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Every message logged while it lives, from any thread (the store logs from its worker).
class ThreadLog
{
public:
    ThreadLog() { s_before = qInstallMessageHandler(&record); }
    ~ThreadLog() { qInstallMessageHandler(s_before); }
    QString all() const
    {
        QMutexLocker lock(&s_mutex);
        return s_lines.join(QLatin1Char('\n'));
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        QMutexLocker lock(&s_mutex);
        s_lines << message;
    }
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_before = nullptr;
};

QList<int> ids(const QJsonArray& records)
{
    QList<int> out;
    for (const QJsonValue& record : records)
        out << record.toObject().value("id").toInt();
    return out;
}

class SharedTicketStoreTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_server = new PostgresServer;
        s_ready = s_server->start(&s_why);
    }
    static void TearDownTestSuite()
    {
        delete s_server; // stops the server, also after a failed test
        s_server = nullptr;
    }
    void SetUp() override
    {
        if (!s_ready)
            GTEST_SKIP() << "no PostgreSQL server for this test: " << s_why.toStdString();
        m_dir.applyToCurrentProcess();
    }

    static TicketStoreConfig config(const QString& user, const QString& database, const QString& counter)
    {
        QString error;
        std::optional<TicketStoreConfig> parsed =
            TicketStoreConfig::fromUrl(s_server->url(user, database), &error);
        EXPECT_TRUE(parsed) << error.toStdString();
        TicketStoreConfig out = parsed.value_or(TicketStoreConfig());
        out.counter = counter;
        return out;
    }

    static inline PostgresServer* s_server = nullptr;
    static inline bool s_ready = false;
    static inline QString s_why;
    TempAppDir m_dir;
};

TEST_F(SharedTicketStoreTest, TwoCountersAtOnceLandOnceAndSearchesStayLiteral)
{
    ASSERT_TRUE(s_server->createDatabase("hall", "clerk"));
    constexpr int kPerCounter = 12;
    // Both counters start on an empty database: both find the tables missing and race to create them.
    auto counterWork = [](const TicketStoreConfig& cfg) {
        TicketDatabase db;
        db.setSharedStore(cfg);
        QStringList uuids;
        if (!db.initialize())
            return uuids;
        for (int i = 0; i < kPerCounter; ++i) {
            const TicketDatabase::StoreOutcome outcome = db.storeRecord(
                "idcard", QStringLiteral(R"({"name":"%1-%2"})").arg(cfg.counter).arg(i), QImage());
            if (outcome.id >= 1 && !outcome.queued)
                uuids << outcome.uuid;
        }
        return uuids;
    };
    QFuture<QStringList> a = QtConcurrent::run(counterWork, config("clerk", "hall", "north"));
    QFuture<QStringList> b = QtConcurrent::run(counterWork, config("clerk", "hall", "south"));
    const QStringList uuids = a.result() + b.result();
    ASSERT_EQ(uuids.size(), 2 * kPerCounter);
    EXPECT_EQ(QSet<QString>(uuids.begin(), uuids.end()).size(), 2 * kPerCounter);

    TicketDatabase db;
    db.setSharedStore(config("clerk", "hall", "west"));
    ASSERT_TRUE(db.initialize());
    EXPECT_EQ(db.recordCount(), 2 * kPerCounter);
    EXPECT_EQ(db.counters(), (QStringList{"north", "south"}));
    EXPECT_EQ(db.searchRecords("", "", "north").size(), kPerCounter);
    EXPECT_EQ(db.pendingCount(), 0);

    // Known rows for the search table, and a picture that must come back.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(0, 0, 32, 48, Qt::black);
    const int p = db.insertRecord("vat_invoice", R"({"tax_rate":"13%","item_name":"a_b"})", picture);
    const int q = db.insertRecord("driver_license", R"({"name":"Li Si","path":"C:\\docs"})", {});
    const int r = db.insertRecord(QStringLiteral("硬件读取"), QStringLiteral(R"({"name":"张三"})"), {});
    ASSERT_GT(p, 0);
    ASSERT_GT(q, p);
    ASSERT_GT(r, q);
    const QImage stored = db.getImage(p);
    ASSERT_EQ(stored.size(), picture.size());
    EXPECT_LT(qGray(stored.pixel(8, 24)), 40);
    EXPECT_GT(qGray(stored.pixel(56, 24)), 215);
    EXPECT_TRUE(db.getImage(q).isNull());

    const struct
    {
        QString keyword;
        QString type;
        QString counter;
        QList<int> expected;
    } cases[] = {
        {"' OR 1=1 --", "", "", {}},
        {"x' OR 'x'='x", "idcard", "", {}},
        {"%", "", "", {p}}, // wildcards are plain characters
        {"a_b", "", "", {p}},
        {"_rate", "", "", {p}},
        {"\\", "", "", {q}},      // the backslash is taken literally, not as an escape
        {"LI SI", "", "", {q}},   // case does not matter
        {"license", "", "", {q}}, // the type column is searched too
        {QStringLiteral("张"), "", "", {r}},
        {"", "vat_invoice", "", {p}},
        {"", "idcard ", "", {}}, // the type is exact
        {"north-11", "idcard", "south", {}},
        {"", "", "west", {r, q, p}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(ids(db.searchRecords(test.keyword, test.type, test.counter)), test.expected)
            << test.keyword.toStdString() << " / " << test.type.toStdString() << " / "
            << test.counter.toStdString();
    }
    EXPECT_EQ(db.recordCount(), 2 * kPerCounter + 3) << "a hostile keyword must not change the table";

    const QJsonObject record = db.getRecordById(q);
    EXPECT_EQ(record.value("counter").toString(), "west");
    EXPECT_EQ(QUuid::fromString(record.value("uuid").toString()).isNull(), false);
    EXPECT_TRUE(db.updateRecord(q, "{}"));
    EXPECT_FALSE(db.updateRecord(r + 1000, "{}"));
    EXPECT_TRUE(db.deleteRecord(q));
    EXPECT_FALSE(db.deleteRecord(q));
}

TEST_F(SharedTicketStoreTest, ServerAwayKeepsRecordsAndSendsEachOnce)
{
    ASSERT_TRUE(s_server->createDatabase("away", "clerk"));
    TicketDatabase db;
    db.setSharedStore(config("clerk", "away", "north"));
    ASSERT_TRUE(db.initialize());
    const int before = db.insertRecord("idcard", R"({"n":0})", {});
    ASSERT_GT(before, 0);

    ASSERT_TRUE(s_server->stop());
    QStringList queued;
    for (int i = 1; i <= 3; ++i) {
        const TicketDatabase::StoreOutcome outcome =
            db.storeRecord("idcard", QStringLiteral(R"({"n":%1})").arg(i), {});
        EXPECT_TRUE(outcome.queued);
        EXPECT_EQ(outcome.id, -1);
        EXPECT_EQ(outcome.pending, i);
        queued << outcome.uuid;
    }
    EXPECT_TRUE(db.lastFailedOffline());
    EXPECT_FALSE(db.updateRecord(before, "{}")) << "no change while the server is away";
    EXPECT_TRUE(db.lastFailedOffline());
    const SendReport whileAway = db.sendPending();
    EXPECT_EQ(whileAway.sent, 0);
    EXPECT_EQ(whileAway.pending, 3);

    ASSERT_TRUE(s_server->resume());
    // The window and the command line send the same outbox at the same moment.
    TicketDatabase other;
    other.setSharedStore(config("clerk", "away", "north"));
    ASSERT_TRUE(other.initialize());
    QFuture<SendReport> first = db.sendPendingAsync();
    QFuture<SendReport> second = other.sendPendingAsync();
    const SendReport r1 = first.result();
    const SendReport r2 = second.result();
    EXPECT_EQ(r1.sent + r2.sent, 3);
    EXPECT_EQ(db.pendingCount(), 0);
    const QString uuidSeen = r1.ids.contains(queued.last())   ? "r1"
                             : r2.ids.contains(queued.last()) ? "r2"
                                                              : "";
    EXPECT_FALSE(uuidSeen.isEmpty()) << "the report gives the server's id of each record sent";

    // A record that reached the server but stayed in the outbox (the program died in between).
    {
        QSqlDatabase local = QSqlDatabase::addDatabase("QSQLITE", "outbox_check");
        local.setDatabaseName(db.databasePath());
        ASSERT_TRUE(local.open());
        QSqlQuery again(local);
        again.prepare(
            "INSERT INTO outbox (uuid, counter, ticket_type, json_data) VALUES (?, 'north', 'idcard', '{}')");
        again.addBindValue(queued.first());
        ASSERT_TRUE(again.exec());
        local.close();
    }
    QSqlDatabase::removeDatabase("outbox_check");
    EXPECT_EQ(db.pendingCount(), 1);
    const SendReport resent = db.sendPending();
    EXPECT_EQ(resent.sent, 1);
    EXPECT_EQ(resent.pending, 0);

    const QJsonArray all = db.getAllRecords();
    EXPECT_EQ(all.size(), 4) << "each record once";
    QSet<QString> uuids;
    for (const QJsonValue& row : all)
        uuids.insert(row.toObject().value("uuid").toString());
    for (const QString& uuid : queued)
        EXPECT_TRUE(uuids.contains(uuid));
    EXPECT_FALSE(db.lastFailedOffline());
}

TEST_F(SharedTicketStoreTest, RefusedLoginsAndMissingRightsSayWhatIsWrong)
{
    const struct
    {
        const char* user;
        const char* database;
        const char* expected; // part of the message
    } cases[] = {
        {"intruder", "lumadoc", "refused user \"intruder\""}, // wrong password in the password file
        {"clerk", "nowhere", "refused user \"clerk\""},       // no such database
        {"viewer", "locked", "CREATE right on schema public"},
    };
    ThreadLog log;
    for (const auto& test : cases) {
        TicketDatabase db;
        db.setSharedStore(config(test.user, test.database, "north"));
        ASSERT_TRUE(db.initialize()) << "the local outbox does not need the server";
        EXPECT_EQ(db.recordCount(), -1) << test.user;
        EXPECT_TRUE(db.lastErrorText().contains(QLatin1String(test.expected)))
            << db.lastErrorText().toStdString();
        // What could not be stored waits; nothing is lost.
        const TicketDatabase::StoreOutcome outcome = db.storeRecord("idcard", "{}", {});
        EXPECT_TRUE(outcome.queued) << test.user;
    }
    const QString logged = log.all();
    EXPECT_TRUE(logged.contains("password authentication failed")) << logged.toStdString();
    for (const QString& secret : PostgresServer::secrets())
        EXPECT_FALSE(logged.contains(secret)) << "a password in the log";
}

// Says yes to every dialog and keeps every message box's text.
class AcceptingPrompter : public TicketPrompter
{
public:
    void warning(QWidget*, const QString& title, const QString& text) override
    {
        boxes << title + ": " + text;
    }
    void information(QWidget*, const QString& title, const QString& text) override
    {
        boxes << title + ": " + text;
    }
    bool confirm(QWidget*, const QString&, const QString&) override { return true; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    bool runDialog(QDialog&) override { return true; }
    QStringList boxes;
};

TEST_F(SharedTicketStoreTest, PanelFollowsItsRecordByUuidAndRefusesChangesOffline)
{
    ASSERT_TRUE(s_server->createDatabase("panel", "clerk"));
    auto prompter = std::make_shared<AcceptingPrompter>();
    TicketSession::Environment env;
    env.addToGallery = [](const QImage&) {};
    env.saveDirectory = [] { return QString(); };
    env.prompter = prompter;
    env.storeConfig = [] { return config("clerk", "panel", "north"); };
    TicketSession session(env, std::make_unique<IdCardSession>(std::make_unique<SimulatedIdCardReader>(1)));
    QSignalSpy stored(&session, &TicketSession::recordStored);
    QSignalSpy pending(&session, &TicketSession::pendingRecordsChanged);
    ASSERT_TRUE(session.openDatabase(nullptr));
    ASSERT_TRUE(session.database()->isShared());

    ASSERT_TRUE(s_server->stop());
    session.readIdCard(nullptr);
    ASSERT_TRUE(stored.wait(10000));
    EXPECT_EQ(session.lastRecordId(), -1);
    const QString uuid = session.lastRecordUuid();
    ASSERT_FALSE(uuid.isEmpty());
    EXPECT_EQ(session.pendingRecords(), 1);

    session.editResult(nullptr);
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_TRUE(prompter->boxes.last().contains("has not reached the shared database"))
        << prompter->boxes.last().toStdString();

    ASSERT_TRUE(s_server->resume());
    pending.clear();
    session.sendPending();
    ASSERT_TRUE(pending.wait(10000));
    EXPECT_EQ(pending.last().at(0).toInt(), 0);
    ASSERT_GE(session.lastRecordId(), 1) << "the panel learns its record's id once the server has it";
    EXPECT_EQ(session.database()->getRecordById(session.lastRecordId()).value("uuid").toString(), uuid);

    ASSERT_TRUE(s_server->stop());
    const QString before = session.lastJson();
    session.editResult(nullptr);
    ASSERT_EQ(prompter->boxes.size(), 2);
    EXPECT_TRUE(prompter->boxes.last().contains("cannot be reached")) << prompter->boxes.last().toStdString();
    EXPECT_EQ(session.lastJson(), before);
    ASSERT_TRUE(s_server->resume());
}

} // namespace

namespace {

TEST(TicketStoreConfigTest, AddressesAreReadOrRefusedWithoutAPassword)
{
    const struct
    {
        const char* url;
        bool ok;
        const char* host;
        int port;
        const char* database;
        const char* user;
        const char* sslMode;
    } cases[] = {
        {"postgresql://clerk@db.hall:6543/records", true, "db.hall", 6543, "records", "clerk", "prefer"},
        {"postgres://db.hall/records?sslmode=verify-full", true, "db.hall", 5432, "records", "",
         "verify-full"},
        {"postgresql://cl%40erk@[fd00::5]:7000/rec%20ords", true, "fd00::5", 7000, "rec ords", "cl@erk",
         "prefer"},
        {"postgresql://clerk@:5433/records?host=%2Frun%2Fpg", true, "/run/pg", 5433, "records", "clerk",
         "prefer"},
        {"postgresql://clerk:secret@db.hall/records", false},
        {"postgresql://clerk:@db.hall/records", false},
        {"postgresql://clerk@db.hall/records?password=secret", false},
        {"postgresql://clerk@db.hall/", false},
        {"postgresql://clerk@db.hall:0/records", false},
        {"postgresql://clerk@db.hall:http/records", false},
        {"postgresql://clerk@db.hall/records?sslmode=maybe", false},
        {"postgresql://clerk@db.hall/records?options=-c", false},
        {"mysql://clerk@db.hall/records", false},
    };
    for (const auto& test : cases) {
        QString error;
        const std::optional<TicketStoreConfig> config = TicketStoreConfig::fromUrl(test.url, &error);
        ASSERT_EQ(config.has_value(), test.ok) << test.url;
        if (!test.ok) {
            EXPECT_FALSE(error.isEmpty()) << test.url;
            EXPECT_FALSE(error.contains("secret")) << test.url;
            continue;
        }
        EXPECT_EQ(config->host, test.host) << test.url;
        EXPECT_EQ(config->port, test.port) << test.url;
        EXPECT_EQ(config->database, test.database) << test.url;
        EXPECT_EQ(config->user, test.user) << test.url;
        EXPECT_EQ(config->sslMode, test.sslMode) << test.url;
        // What the program shows reads back as the same place.
        const std::optional<TicketStoreConfig> again = TicketStoreConfig::fromUrl(config->url(), &error);
        ASSERT_TRUE(again) << config->url().toStdString();
        EXPECT_EQ(again->url(), config->url());
        EXPECT_EQ(again->host, config->host);
    }
}

} // namespace
