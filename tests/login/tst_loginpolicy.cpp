// SPDX-License-Identifier: GPL-3.0-or-later
#include "login/loginpolicy.hpp"
#include "login/password.hpp"
#include "support/recordingsink.hpp"
#include "support/testaccounts.hpp"

#include <QTest>

#include <sodium.h>

#include <algorithm>

using namespace calvenor;
using calvenor::test::RecordingSink;

// Runs the login rules and the password hash checks without a window. Tests pass typed names and
// passwords through attempt() to a LoginPolicy, then compare the outcome, the failure count and
// the messages caught by a RecordingSink. The failure count lives in the policy object, so a test
// that needs a clean count makes its own, and one that follows the count keeps using the same one.
// Other tests call PasswordVerifier and checkPasswordForm directly. Hashes and verifiers must
// share the same limits, because a verifier rejects a hash made with others.
Q_DECLARE_METATYPE(calvenor::LoginOutcome)

namespace {

// The lowest limits keep each hash quick. A policy or verifier that is to accept these hashes must
// be built with this same value.
const HashLimits fast = HashLimits::minimum();

// A failed hash comes back as an empty string, which the verifier rejects, so a test that expects
// a login then fails instead of reading an empty result.
std::string hashed(std::string_view password, HashLimits limits = fast) {
    const auto h = hashPassword(password, limits);
    return h ? *h : std::string();
}

AccountTable configured() {
    return test::testAccounts();
}

// One attempt; the password goes in as a writable copy, which must come back wiped.
LoginOutcome attempt(LoginPolicy& policy, const AccountTable& accounts, const std::string& name,
                     std::string password, MessageSink& sink) {
    // The span covers the characters without the closing NUL and points into this function's own
    // copy, so the caller's string stays intact.
    const LoginOutcome outcome =
        policy.logIn(accounts, name, std::span<char>(password.data(), password.size()), sink);
    // An empty password passes this check trivially. qFatal ends the whole run; QVERIFY cannot be
    // used here because it returns without a value.
    if (!std::all_of(password.begin(), password.end(), [](char c) { return c == '\0'; }))
        qFatal("the typed password was not wiped");
    return outcome;
}

} // namespace

// QTest runs each _data function first and then calls the test of the same name once per row, so
// every row starts with a new policy and a count of zero.
class TestLoginPolicy : public QObject {
    Q_OBJECT

private slots:
    void singleAttempt_data();
    void singleAttempt();
    void fourthFailureEnds();
    void countCarriesAcrossVisits();
    void customerTestedFirst();
    void noAccountConfigured_data();
    void noAccountConfigured();
    void verifierFailsClosed_data();
    void verifierFailsClosed();
    void hashesAndDummyHaveTheVerifiersForm();
    void passwordForm_data();
    void passwordForm();
};

// Only the first two rows may log in. The others each spoil a valid pair: the wrong partner,
// changed case, an added space, a missing character or an empty box.
void TestLoginPolicy::singleAttempt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<LoginOutcome>("outcome");
    const auto ok = LoginOutcome::OpenQuadratic, both = LoginOutcome::OpenBoth, stay = LoginOutcome::Stay;
    // clang-format off
    QTest::newRow("customer") << "customer" << "abc" << ok;
    QTest::newRow("maker") << "quelto" << "wxyz" << both;
    // A password counts only together with its own account's name, so mixing two valid halves must
    // fail.
    QTest::newRow("customer name, maker password") << "customer" << "wxyz" << stay;
    QTest::newRow("maker name, customer password") << "quelto" << "abc" << stay;
    QTest::newRow("name in other case") << "Customer" << "abc" << stay;
    QTest::newRow("maker name upper case") << "QUELTO" << "wxyz" << stay;
    QTest::newRow("password in other case") << "customer" << "ABC" << stay;
    QTest::newRow("name with trailing space") << "customer " << "abc" << stay;
    QTest::newRow("password with trailing space") << "customer" << "abc " << stay;
    QTest::newRow("password prefix") << "customer" << "ab" << stay;
    QTest::newRow("name prefix") << "custom" << "abc" << stay;
    QTest::newRow("unknown name") << "admin" << "abc" << stay;
    QTest::newRow("both boxes empty") << "" << "" << stay;
    QTest::newRow("empty password") << "customer" << "" << stay;
    QTest::newRow("empty name") << "" << "abc" << stay;
    // clang-format on
}

void TestLoginPolicy::singleAttempt() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(LoginOutcome, outcome);
    const AccountTable accounts = configured();
    LoginPolicy policy(fast);
    RecordingSink sink;
    QCOMPARE(attempt(policy, accounts, name.toStdString(), password.toStdString(), sink), outcome);
    const bool failed = outcome == LoginOutcome::Stay;
    // With a policy of its own, a row can only end at 0 or 1, and a failure shows exactly one
    // message.
    QCOMPARE(policy.failedLogins(), failed ? 1 : 0);
    QCOMPARE(sink.shown, failed ? std::vector{Message::LoginFailed} : std::vector<Message>{});
}

void TestLoginPolicy::fourthFailureEnds() {
    const AccountTable accounts = configured();
    LoginPolicy policy(fast);
    RecordingSink sink;
    // Failures 1 to 3 leave the login open; the fourth ends the program.
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(attempt(policy, accounts, "customer", "abd", sink), LoginOutcome::Stay);
        QCOMPARE(policy.failedLogins(), i);
    }
    // Empty boxes count as a failure like any wrong password.
    QCOMPARE(attempt(policy, accounts, "", "", sink), LoginOutcome::EndProgram);
    // The last failure shows the final message in place of the usual one, not in addition to it.
    QCOMPARE(sink.shown, (std::vector{Message::LoginFailed, Message::LoginFailed, Message::LoginFailed,
                                      Message::LoginFailedFinal}));
}

void TestLoginPolicy::countCarriesAcrossVisits() {
    const AccountTable accounts = configured();
    LoginPolicy policy(fast);
    RecordingSink sink;
    QCOMPARE(attempt(policy, accounts, "customer", "xyz", sink), LoginOutcome::Stay);
    QCOMPARE(attempt(policy, accounts, "quelto", "wxy", sink), LoginOutcome::Stay);
    QCOMPARE(attempt(policy, accounts, "quelto", "wxyz", sink), LoginOutcome::OpenBoth);
    QCOMPARE(policy.failedLogins(), 2); // a success resets nothing
    // The next visit: its second failure is the fourth of the run.
    QCOMPARE(attempt(policy, accounts, "customer", "", sink), LoginOutcome::Stay);
    // The count runs 1, 2, then stays at 2 through the success, then 3 and 4, so this attempt ends
    // the program.
    QCOMPARE(attempt(policy, accounts, "customer", "abcd", sink), LoginOutcome::EndProgram);
    QCOMPARE(sink.shown.back(), Message::LoginFailedFinal);
    // Failures 1, 2 and 3 gave the ordinary message, across both visits.
    QCOMPARE(std::count(sink.shown.begin(), sink.shown.end(), Message::LoginFailed), 3);
}

void TestLoginPolicy::customerTestedFirst() {
    // Both accounts under one name and one password: the customer's role wins.
    AccountTable accounts;
    // Each call salts afresh, so the two stored strings differ although the password is the same.
    accounts.customer = {"same", hashed("abc")};
    accounts.maker = {"same", hashed("abc")};
    LoginPolicy policy(fast);
    RecordingSink sink;
    QCOMPARE(attempt(policy, accounts, "same", "abc", sink), LoginOutcome::OpenQuadratic);
    // Same name, the maker's own password: the maker test still follows the failed customer test.
    accounts.maker.passwordHash = hashed("wxyz");
    QCOMPARE(attempt(policy, accounts, "same", "wxyz", sink), LoginOutcome::OpenBoth);
    // The customer test that failed on the way to the maker's login must not show a message.
    QVERIFY(sink.shown.empty());
}

void TestLoginPolicy::noAccountConfigured_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    // clang-format off
    QTest::newRow("customer name") << "customer" << "abc";
    QTest::newRow("maker name") << "quelto" << "abcd";
    QTest::newRow("customer name, empty password") << "customer" << "";
    QTest::newRow("empty") << "" << "";
    // clang-format on
}

void TestLoginPolicy::noAccountConfigured() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    const AccountTable nothingSet;
    LoginPolicy policy(fast);
    RecordingSink sink;
    QCOMPARE(attempt(policy, nothingSet, name.toStdString(), password.toStdString(), sink),
             LoginOutcome::Stay);
    // An unset account answers just like a wrong password, even when the typed password is empty.
    QCOMPARE(sink.shown, std::vector{Message::LoginFailed});
}

void TestLoginPolicy::verifierFailsClosed_data() {
    QTest::addColumn<QByteArray>("hash");
    // Most rows below damage this one valid hash of "abc" in a single place, so a rejection can be
    // traced to that change.
    const std::string good = hashed("abc");
    const QByteArray g = QByteArray::fromStdString(good);
    char argon2i[crypto_pwhash_STRBYTES];
    // Argon2i has a higher minimum number of passes than Argon2id, hence its own constant. The 3
    // is the length of "abc".
    QVERIFY(crypto_pwhash_str_alg(argon2i, "abc", 3, crypto_pwhash_argon2i_OPSLIMIT_MIN, fast.memLimit,
                                  crypto_pwhash_ALG_ARGON2I13) == 0);
    // clang-format off
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain password") << QByteArray("abc");
    QTest::newRow("truncated") << g.left(g.size() - 1);
    QTest::newRow("extra character") << g + "A";
    // The fifth character from the end lies in the digest, and "!" is not a base64 character.
    QTest::newRow("digest altered") << QByteArray(g).replace(g.size() - 5, 1, "!");
    // The last "$" divides salt from digest. This drops the two salt characters before it and
    // keeps the digest whole.
    QTest::newRow("salt cut") << g.left(g.lastIndexOf('$') - 2) + g.mid(g.lastIndexOf('$'));
    // A C string would end at this NUL; the view built in the test carries the full length, so the
    // verifier sees what follows too.
    QTest::newRow("embedded NUL") << QByteArray(g).insert(20, '\0');
    QTest::newRow("too long") << g + QByteArray(200, 'A');
    QTest::newRow("argon2i") << QByteArray(argon2i);
    QTest::newRow("bcrypt") << QByteArray("$2y$10$abcdefghijklmnopqrstuu5gbCeRZr6DwxuFHYEdkMeD3oSnNxF2");
    // A correct hash of the right password, but with one more pass than the verifier expects.
    QTest::newRow("other limits") << QByteArray::fromStdString( hashed("abc", {fast.opsLimit + 1, fast.memLimit}));
    QTest::newRow("two lanes") << QByteArray(g).replace(",p=1$", ",p=2$");
    // clang-format on
}

void TestLoginPolicy::verifierFailsClosed() {
    // Each is a stored hash for the typed password "abc" that must not let it in.
    QFETCH(QByteArray, hash);
    const PasswordVerifier verifier(fast);
    const std::string_view h(hash.constData(), static_cast<std::size_t>(hash.size()));
    // The form check alone must already turn the hash down, before any password is compared.
    QVERIFY(!verifier.accepts(h));
    QVERIFY(!verifier.verify(h, "abc"));

    AccountTable accounts;
    // The same hash is then tried through a whole login, which must fail like any other.
    accounts.customer.passwordHash = std::string(h);
    LoginPolicy policy(fast);
    RecordingSink sink;
    QCOMPARE(attempt(policy, accounts, "customer", "abc", sink), LoginOutcome::Stay);
}

void TestLoginPolicy::hashesAndDummyHaveTheVerifiersForm() {
    // A rejected hash costs as much as a real one because the dummy has the real hashes' form.
    const PasswordVerifier verifier(fast);
    const std::string h = hashed("abc");
    QVERIFY(verifier.accepts(h));
    QVERIFY(verifier.verify(h, "abc"));
    QVERIFY(!verifier.verify(h, "abd"));
    QVERIFY(verifier.accepts(verifier.dummyHash()));
    QCOMPARE(verifier.dummyHash().size(), h.size());
    // The inner rfind finds the "$" before the digest, the outer one the "$" before the salt. What
    // is compared is therefore the algorithm, version and costs, as in
    // "$argon2id$v=19$m=65536,t=2,p=1".
    QCOMPARE(verifier.dummyHash().substr(0, h.rfind('$', h.rfind('$') - 1)),
             h.substr(0, h.rfind('$', h.rfind('$') - 1)));
    QVERIFY(!verifier.verify(verifier.dummyHash(), ""));
    // Each verifier makes its own dummy, so two of them never share one fixed string.
    QVERIFY(PasswordVerifier(fast).dummyHash() != verifier.dummyHash());

    // Real hashes are made with the interactive limits and rejected by a verifier of other limits.
    const PasswordVerifier interactive;
    // The default verifier expects higher costs than the minimum, so a hash that the fast verifier
    // accepts is refused here.
    QVERIFY(!interactive.accepts(h));
    QVERIFY(interactive.accepts(interactive.dummyHash()));
    QVERIFY(QByteArray::fromStdString(interactive.dummyHash()).startsWith("$argon2id$v=19$m=65536,t=2,p=1$"));
}

// The expected form travels as an int, which needs no metatype declaration. A customer's password
// has three letters, the maker's four.
void TestLoginPolicy::passwordForm_data() {
    QTest::addColumn<bool>("maker");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("form");
    QTest::newRow("customer three letters") << false << "abc" << int(PasswordForm::Valid);
    QTest::newRow("maker four letters") << true << "wxyz" << int(PasswordForm::Valid);
    QTest::newRow("customer four letters") << false << "abcd" << int(PasswordForm::WrongLength);
    QTest::newRow("maker three letters") << true << "abc" << int(PasswordForm::WrongLength);
    QTest::newRow("empty") << false << "" << int(PasswordForm::Empty);
    QTest::newRow("upper case") << false << "aBc" << int(PasswordForm::UpperCase);
    // The length is right for the maker, so only the digit can be the reason.
    QTest::newRow("digit") << true << "ab1c" << int(PasswordForm::NotLetter);
    QTest::newRow("space") << false << "ab " << int(PasswordForm::NotLetter);
    // In UTF-8 this is four bytes, since "ä" takes two. The answer must still be NotLetter and not
    // WrongLength.
    QTest::newRow("non-ASCII letter") << false << "äbc" << int(PasswordForm::NotLetter);
}

void TestLoginPolicy::passwordForm() {
    QFETCH(bool, maker);
    QFETCH(QString, password);
    QFETCH(int, form);
    QCOMPARE(int(checkPasswordForm(maker ? Role::Maker : Role::Customer, password.toStdString())), form);
}

// Nothing here needs an event loop or a window, so no application object is created.
QTEST_APPLESS_MAIN(TestLoginPolicy)
#include "tst_loginpolicy.moc"
