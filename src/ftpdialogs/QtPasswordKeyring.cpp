/*
 * Each keyring call builds a QtKeychain job for service_. Finish sets the account as the key,
 * starts the job and blocks in a local event loop until its finished signal, then returns the
 * job's error code for the caller to map.
 */
#include "ftpdialogs/QtPasswordKeyring.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace glx::ftp {
namespace {

// Starts job and waits for its end.
QKeychain::Error Finish(QKeychain::Job& job, const std::string& account) {
  // The job lives on the caller's stack, so it must not delete itself.
  job.setAutoDelete(false);
  job.setKey(QString::fromStdString(account));
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
  return job.error();
}

}  // namespace

bool QtPasswordKeyring::StorePassword(const std::string& account, const std::string& password) {
  QKeychain::WritePasswordJob job(QString::fromStdString(service_));
  job.setBinaryData(QByteArray::fromStdString(password));
  return Finish(job, account) == QKeychain::NoError;
}

KeyringRead QtPasswordKeyring::LoadPassword(const std::string& account) {
  QKeychain::ReadPasswordJob job(QString::fromStdString(service_));
  switch (Finish(job, account)) {
    case QKeychain::NoError:
      return {true, job.binaryData().toStdString()};
    case QKeychain::EntryNotFound:
      // A missing entry is a successful read with no password; any other error gives a
      // default-constructed KeyringRead.
      return {true, std::nullopt};
    default:
      return {};
  }
}

bool QtPasswordKeyring::RemovePassword(const std::string& account) {
  QKeychain::DeletePasswordJob job(QString::fromStdString(service_));
  const QKeychain::Error error = Finish(job, account);
  // Removing an entry that is not there counts as success.
  return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

}  // namespace glx::ftp
