/*
 * Tests the stop password helpers. passwd_hash turns a password into a stored form of "$a1$", a
 * 22-character salt, "$" and a 32-character key, all in URL-safe base64 with a fresh salt each
 * time. passwd_matches compares typed text either with such a form or, for older files, with a
 * plain stored value, and only exact text matches. Further tests show that malformed marked values
 * never match, that the stored form survives a write and read through the settings store, and that
 * neither routine alters the buffers of the texts it gets.
 */
#include "core/settings_store.h"
#include "core/stop_password.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vesk;

namespace {

// Converts from UTF-8 so that the non-ASCII passwords are hashed from the same characters that are
// later typed.
QString hashed(const char* password) { return passwd_hash(QString::fromUtf8(password)); }

} // namespace

TEST(stop_password, typed_text_matches_only_the_exact_password)
{
    const QString secret = hashed("Stop-Me 42");
    const QString empty = hashed("");
    const QString umlauts = hashed("Pässwörd€");
    // Case, length and trailing blanks all matter. A hash of the empty password matches only empty
    // text. Plain values are compared as text, and "$a1" on its own is not a full marked form, so
    // it matches itself like any plain value.
    const struct {
        const char* typed;
        QString stored;
        bool match;
    } cases[] = {
        {"Stop-Me 42", secret, true},
        {"stop-me 42", secret, false},
        {"Stop-Me 4", secret, false},
        {"Stop-Me 42 ", secret, false},
        {"", secret, false},
        {"", empty, true},
        {" ", empty, false},
        {"Pässwörd€", umlauts, true},
        {"Passwort€", umlauts, false},
        // plain values from older settings files, and a missing key
        {"plain", "plain", true},
        {"Plain", "plain", false},
        {"plai", "plain", false},
        {"plainn", "plain", false},
        {"", "plain", false},
        {"", "", true},
        {"x", "", false},
        {"$a1", "$a1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(passwd_matches(QString::fromUtf8(c.typed), c.stored), c.match)
            << c.typed << " vs " << c.stored.toStdString();
}

TEST(stop_password, stored_form_is_59_url_safe_characters_without_a_trace_of_the_password)
{
    const QString password = QStringLiteral("CorrectHorseBatteryStaple");
    const QString stored = passwd_hash(password);
    // 59 characters: "$a1$" (4), salt (22), "$" (1) and key (32).
    EXPECT_EQ(stored.size(), 59);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\$a1\\$[A-Za-z0-9_-]{22}\\$[A-Za-z0-9_-]{32}$")).match(stored).hasMatch())
        << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("Horse"), Qt::CaseInsensitive));
    // A 12-character run from the password's own URL-safe base64 must not appear either, so the
    // stored form is not just an encoding of the password.
    const QByteArray encoded =
        password.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    EXPECT_FALSE(stored.contains(QString::fromLatin1(encoded.mid(4, 12))));
}

TEST(stop_password, each_hash_gets_a_fresh_salt)
{
    const QString a = hashed("same");
    const QString b = hashed("same");
    // Characters 4..25 are the salt. Two hashes of the same password differ there and as a whole,
    // yet both match it.
    EXPECT_NE(a.mid(4, 22), b.mid(4, 22));
    EXPECT_NE(a, b);
    EXPECT_TRUE(passwd_matches(QStringLiteral("same"), a));
    EXPECT_TRUE(passwd_matches(QStringLiteral("same"), b));
}

TEST(stop_password, malformed_marked_value_never_matches)
{
    const QString good = hashed("pw");
    ASSERT_TRUE(passwd_matches(QStringLiteral("pw"), good));
    QString wrong_key = good;
    // Swapping between A and B always changes the key's last character, whichever of the two it
    // held.
    wrong_key[58] = wrong_key[58] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    QString salt_trailing_bits = good;
    // 22 base64 characters carry 132 bits, 4 more than the salt's 128. 'B' sets one of those spare
    // bits and can never be the character already there.
    salt_trailing_bits[25] = QLatin1Char('B'); // the salt's last character carries 4 unused bits
    // Each entry breaks one rule and keeps the rest of the good form. Lengths are 58 and 60, a
    // padding '=', a missing separator at 26, '+', '/' and a blank outside the URL-safe alphabet,
    // and a 21-character salt with the separator moved.
    const QString cases[] = {
        QStringLiteral("$a1$"),
        good.left(58),
        good + QLatin1Char('A'),
        good + QLatin1Char('='),
        QString(good).replace(26, 1, QLatin1Char('A')),
        QString(good).replace(4, 1, QLatin1Char('+')),
        QString(good).replace(40, 1, QLatin1Char('/')),
        QString(good).replace(30, 1, QLatin1Char(' ')),
        good.left(4) + good.mid(5, 21) + QStringLiteral("$A") + good.mid(27),
        wrong_key,
        salt_trailing_bits,
    };
    for (const QString& stored : cases) {
        EXPECT_FALSE(passwd_matches(QStringLiteral("pw"), stored)) << stored.toStdString();
        // A malformed marked value is not treated as plain text either, so typing it verbatim also
        // fails.
        EXPECT_FALSE(passwd_matches(stored, stored)) << stored.toStdString();
    }
}

TEST(stop_password, stored_form_survives_the_settings_file)
{
    QTemporaryDir dir;
    settings_store store(dir.filePath(QStringLiteral("Vesk-Logger_4.ini")));
    // Writes the stored form through the settings store and checks it matches after reading back.
    ASSERT_TRUE(store.write_ini(QStringLiteral("passwd"), hashed("round trip")));
    EXPECT_TRUE(passwd_matches(QStringLiteral("round trip"), store.read_ini(QStringLiteral("passwd"))));
}

// The stop dialog checks on a worker thread while its own copies of the texts
// live on: the routines must only read what they are given, not even add the
// terminating zero that utf16() makes for a text without one.
TEST(stop_password, routines_only_read_the_texts_they_are_given)
{
    // The static buffer continues past the five characters wrapped below. fromRawData wraps it
    // without a copy and without a terminating zero after "plain", so any write to the text would
    // replace or extend this buffer and change constData.
    static const char16_t raw[] = u"plain-and-more";
    const QString plain = QString::fromRawData(reinterpret_cast<const QChar*>(raw), 5);
    const QString hash = hashed("plain");
    // A second raw wrapper over the hash's characters; the hash string keeps owning them for the
    // whole loop.
    const QString hash_raw = QString::fromRawData(hash.constData(), hash.size());
    const struct {
        const char* name;
        const QString& typed;
        const QString& stored;
    } cases[] = {
        {"plain value", plain, plain},
        {"hashed value", plain, hash_raw},
    };
    for (const auto& c : cases) {
        const QChar* typed_data = c.typed.constData();
        const QChar* stored_data = c.stored.constData();
        EXPECT_TRUE(passwd_matches(c.typed, c.stored)) << c.name;
        // An unchanged data pointer shows the routine neither detached nor rewrote the text it
        // compared.
        EXPECT_EQ(c.typed.constData(), typed_data) << c.name;
        EXPECT_EQ(c.stored.constData(), stored_data) << c.name;
    }
    // passwd_hash must leave its argument's buffer untouched in the same way.
    const QChar* before = plain.constData();
    EXPECT_FALSE(passwd_hash(plain).isEmpty());
    EXPECT_EQ(plain.constData(), before);
}
