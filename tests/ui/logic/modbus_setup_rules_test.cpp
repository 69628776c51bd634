/*
 * Tests the rules that vet and apply typed Modbus settings. modbus_setup_refusal rejects a target
 * address holding a control character. apply_modbus_setup bounds the typed values, writes every
 * key to the settings file, updates the model and only then acts on the link. A recording link
 * logs each call and snapshots the settings file at its first call, so a test can prove the file
 * was complete before the link was touched. A parameterized suite covers automatic and manual
 * connection, each with and without a writable file.
 */
#include "ui/logic/modbus_setup_rules.h"

#include "core/model.h"
#include "core/settings_store.h"
#include "support/file_bytes.h"
#include "support/named_rows.h"
#include "ui/logic/modbus_connection.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace vesk;

namespace {

// The link as a line per call, and the settings file as it was when the link
// was first touched.
class recording_link final : public modbus_connection {
public:
    // Keeps the settings path so the first link call can snapshot the file.
    explicit recording_link(const QString& settings_path) : settings_path_(settings_path) {}

    void close_socket() override { note(QStringLiteral("close_socket")); }
    void reconnect() override { note(QStringLiteral("reconnect")); }
    void end_start_up_retries() override { note(QStringLiteral("end_start_up_retries")); }

    QStringList calls;
    QByteArray file_at_first_call;

private:
    void note(const QString& call)
    {
        // Only the first call snapshots, so the bytes show the file as it stood before any link
        // action.
        if (calls.isEmpty())
            file_at_first_call = test::file_bytes(settings_path_);
        calls << call;
    }
    QString settings_path_;
};

struct modbus_save : testing::Test {
    // dir is declared first, so its path exists before settings takes it; link is declared after
    // settings, so it can read settings.path().
    modbus_save() : settings(dir.filePath(QStringLiteral("Vesk-Logger_4.ini"))), link(settings.path())
    {
        m.IPAdr = QStringLiteral("10.0.0.1");
        m.IPport = 502;
        m.REGBase = 5;
        m.REGNumber = 10;
        m.IPpolar = 1;
    }
    static modbus_edits typed()
    {
        // Port and base of 70000 are above their bounds and must be stored as 65535 and 62300.
        return {QStringLiteral("192.168.0.9"), QStringLiteral("70000"), QStringLiteral("70000"), QStringLiteral("123"),
                QStringLiteral("400")};
    }

    QTemporaryDir dir;
    settings_store settings;
    model m;
    recording_link link;
};

TEST(modbus_setup_refusal, refuses_an_address_with_a_control_character_only)
{
    const QString refused = QStringLiteral("Target IP address holds a control character");
    // NUL, CR, LF and tab are each refused. Only the message's start is compared, so it may carry
    // more text after it.
    for (const QChar c : {QChar(0), QChar(u'\r'), QChar(u'\n'), QChar(u'\t')}) {
        modbus_edits e{QStringLiteral("10.0.0.2") + c + QStringLiteral("passwd=x"), {}, {}, {}, {}};
        const std::optional<QString> why = modbus_setup_refusal(e);
        ASSERT_TRUE(why.has_value()) << int(c.unicode());
        EXPECT_TRUE(why->startsWith(refused)) << why->toStdString();
    }
    // A tab in another field is not refused; only the address is checked.
    EXPECT_FALSE(modbus_setup_refusal({QStringLiteral("10.0.0.2"), QStringLiteral("5\t"), {}, {}, {}}).has_value());
}

TEST_F(modbus_save, stores_every_key_bounded_in_one_batch_before_it_touches_the_link)
{
    m.IPAutoC = 1;
    ASSERT_TRUE(apply_modbus_setup(m, typed(), settings, link));

    // One section with CRLF line ends, some numbers written with a leading space. Keys that were
    // not typed, such as IPAutoC, are written from the model.
    const QByteArray stored("[Vesk-Logger_4]\r\n"
                            "IPAdr=192.168.0.9\r\n"
                            "IPPort=65535\r\n"
                            "REGBase= 62300\r\n"
                            "REGNumber=123\r\n"
                            "IPAutoC= 1\r\n"
                            "IpenaTRS= 0\r\n"
                            "Ippolar= 1\r\n"
                            "Ipsysstat= 0\r\n"
                            "Sendbase=400\r\n");
    EXPECT_EQ(test::file_bytes(settings.path()), stored);
    // The snapshot taken at the first link call already equals the final file, so the whole batch
    // was written before the link was touched.
    EXPECT_EQ(link.file_at_first_call, stored);
    EXPECT_EQ(m.IPAdr, QStringLiteral("192.168.0.9"));
    EXPECT_EQ(m.IPport, 65535);
    EXPECT_EQ(m.REGBase, 62300);
    EXPECT_EQ(m.REGNumber, 123);
}

struct link_case {
    const char* name;
    std::int16_t IPAutoC;
    bool file_takes_it;
    QStringList calls;
    // Prints only the case name, so a failing case is named instead of dumped.
    friend void PrintTo(const link_case& c, std::ostream* os) { *os << c.name; }
};

class modbus_save_link : public modbus_save, public testing::WithParamInterface<link_case> {};

TEST_P(modbus_save_link, reconnects_only_under_automatic_connection_and_only_once_saved)
{
    const link_case& c = GetParam();
    m.IPAutoC = c.IPAutoC;
    if (!c.file_takes_it) {
        // A directory at the file's path makes the save fail.
        ASSERT_TRUE(QDir().mkdir(settings.path())) << "a folder where the settings file should be";
    }

    // The result tells whether the file took the settings.
    EXPECT_EQ(apply_modbus_setup(m, typed(), settings, link), c.file_takes_it);

    EXPECT_EQ(link.calls, c.calls);
    // When nothing was saved the model keeps its old values, and the link gets no call.
    if (!c.file_takes_it) {
        EXPECT_EQ(m.IPAdr, QStringLiteral("10.0.0.1"));
        EXPECT_EQ(m.IPport, 502);
        EXPECT_EQ(m.REGBase, 5);
        EXPECT_EQ(m.REGNumber, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(
    modbus_setup, modbus_save_link,
    testing::Values(link_case{"automatic", 1, true, {QStringLiteral("close_socket"), QStringLiteral("reconnect")}},
                    link_case{
                        "manual", 0, true, {QStringLiteral("close_socket"), QStringLiteral("end_start_up_retries")}},
                    link_case{"automatic_not_saved", 1, false, {}}, link_case{"manual_not_saved", 0, false, {}}),
    test::row_name());

} // namespace
