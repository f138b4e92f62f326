/*
 * Reads, writes and deletes passwords by account through one function, Run, which turns
 * QtKeychain's asynchronous jobs into calls that return an answer. While a ScriptedUser is active
 * its own map answers instead, and without an application object the call fails at once. Otherwise
 * a local event loop runs until the job finishes or the time limit passes, so other events of the
 * thread are handled while the caller waits.
 */
#include "keyring.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include "seam.h"

namespace {

// Part of the lookup: with another name here, passwords stored earlier are no longer found.
constexpr char kService[] = "Pawnpost server accounts";
constexpr int kKeyringSeconds = 10;

enum class Op { Read, Write, Delete };

KeyringAnswer Run(Op op, const std::string& account, const std::string& password) {
  KeyringAnswer answer;
  if (ScriptedUser* user = ScriptedUser::Active()) {
    if (!user->keyringAnswers) {
      answer.error = "No keyring answers on this desktop.";
      return answer;
    }
    answer.ok = true;
    if (op == Op::Read) {
      const auto it = user->keyring.find(account);
      answer.found = it != user->keyring.end();
      if (answer.found) answer.password = it->second;
    } else if (op == Op::Write) {
      user->keyring[account] = password;
    } else {
      user->keyring.erase(account);
    }
    return answer;
  }
  if (QCoreApplication::instance() == nullptr) {
    answer.error = "No keyring is asked without the window.";
    return answer;
  }
  QKeychain::Job* job = nullptr;
  QKeychain::ReadPasswordJob* read = nullptr;
  if (op == Op::Read) {
    job = read = new QKeychain::ReadPasswordJob(kService);
  } else if (op == Op::Write) {
    auto* write = new QKeychain::WritePasswordJob(kService);
    write->setTextData(QString::fromStdString(password));
    job = write;
  } else {
    job = new QKeychain::DeletePasswordJob(kService);
  }
  // The error and the text are read after the finished signal, so the job must not delete itself
  // then.
  job->setAutoDelete(false);
  job->setInsecureFallback(false);  // never a file of passwords in the clear
  job->setKey(QString::fromStdString(account));
  // A keyring that does not answer within the limit is taken as none.
  QEventLoop loop;
  // A job that finishes inside start() quits a loop that is not running yet; without this flag
  // exec would then wait for the timer.
  bool finished = false;
  QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  QTimer::singleShot(kKeyringSeconds * 1000, &loop, &QEventLoop::quit);
  job->start();
  if (!finished) loop.exec();
  if (!finished) {
    answer.error = "The desktop's keyring did not answer within " + std::to_string(kKeyringSeconds) + " seconds.";
    job->setParent(nullptr);
    job->deleteLater();  // it may still finish; it goes then
    return answer;
  }
  if (job->error() == QKeychain::NoError) {
    answer.ok = true;
    if (read != nullptr) {
      answer.found = true;
      answer.password = read->textData().toStdString();
    }
  } else if (job->error() == QKeychain::EntryNotFound) {
    // No entry is still an answer: ok with found left false, also when deleting.
    answer.ok = true;
  } else {
    answer.error = "The desktop's keyring did not answer: " + job->errorString().toStdString();
  }
  delete job;
  return answer;
}

}  // namespace

KeyringAnswer ReadPassword(const std::string& account) { return Run(Op::Read, account, std::string()); }
KeyringAnswer WritePassword(const std::string& account, const std::string& password) {
  return Run(Op::Write, account, password);
}
KeyringAnswer DeletePassword(const std::string& account) { return Run(Op::Delete, account, std::string()); }
