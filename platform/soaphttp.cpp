/*
 * Posts one SOAP request and turns whatever happens to it into a SoapAnswer. PostSoap first has
 * EndpointRefusal judge the address, so a refused one sends nothing. It then waits in a local
 * event loop that the reply's finished signal ends. The time limit, the cancel poll and the size
 * check each set a flag and abort the reply, which also finishes it. After the loop those flags,
 * then the HTTP status, decide the error text and maybeArrived.
 */
#include "soaphttp.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

std::string EndpointRefusal(const std::string& endpoint) {
  const QUrl url(QString::fromStdString(endpoint), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return "\"" + endpoint + "\" is no web address of a server.";
  const QString scheme = url.scheme().toLower();
  if (scheme == "https") return "";
  if (scheme == "http") {
    // QHostAddress reads only numeric addresses and looks nothing up, so a host name leaves it
    // null; that is why localhost is compared by name.
    const QHostAddress address(url.host());
    if (url.host().compare("localhost", Qt::CaseInsensitive) == 0 || (!address.isNull() && address.isLoopback()))
      return "";
    return "\"" + endpoint + "\" is not encrypted: the password would cross the network readable; use https://.";
  }
  return "\"" + endpoint + "\" is no https:// address.";
}

namespace {

std::string ErrorText(QNetworkReply* reply) {
  return reply->errorString().toStdString();
}

}  // namespace

SoapAnswer PostSoap(const std::string& endpoint, const std::string& action, const std::string& body,
                    const SoapWait& wait) {
  SoapAnswer answer;
  answer.error = EndpointRefusal(endpoint);
  if (!answer.error.empty()) return answer;
  // Declared before the manager so that it is destroyed after it. QCoreApplication keeps referring
  // to argc and argv, hence the statics.
  std::unique_ptr<QCoreApplication> own;
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "pawnpost";
    static char* argv[] = {name, nullptr};
    own = std::make_unique<QCoreApplication>(argc, argv);
  }
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(QString::fromStdString(endpoint)));
  request.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml; charset=utf-8");
  request.setRawHeader("SOAPAction", QByteArray::fromStdString(action));
  // A redirect would carry the password elsewhere: it is told, not followed.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  // Zero turns off Qt's own transfer timeout, leaving the limit timer below as the one that ends a
  // slow call.
  request.setTransferTimeout(0);
  QNetworkReply* reply = manager.post(request, QByteArray::fromStdString(body));

  QEventLoop loop;
  bool timedOut = false, cancelled = false, tooLarge = false, uploaded = false;
  QByteArray bytes;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [&] {
    timedOut = true;
    reply->abort();
  });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (wait.cancelled && wait.cancelled()) {
      cancelled = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::uploadProgress, [&](qint64 sent, qint64 total) {
    if (total > 0 && sent == total) uploaded = true;
  });
  // Checks the declared length as well as the bytes held, so an answer announcing more than 8 <<
  // 20 = 8388608 bytes is dropped before it is all received.
  auto take = [&] {
    bytes += reply->readAll();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (static_cast<std::size_t>(bytes.size()) > kMostAnswerBytes ||
        (length.isValid() && length.toULongLong() > kMostAnswerBytes)) {
      tooLarge = true;
      reply->abort();
    }
  };
  QObject::connect(reply, &QNetworkReply::readyRead, take);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  limit.start(wait.seconds * 1000);
  poll.start(50);
  // A reply that has already finished will not signal again, so the loop must not be entered for
  // it.
  if (!reply->isFinished()) loop.exec();
  // Collects bytes still unread at the end. It can itself set tooLarge, so it has to come before
  // the flags are examined.
  if (!tooLarge && !timedOut && !cancelled) take();

  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const std::string host = reply->url().host().toStdString();
  // The flags go before the status, because an aborted reply may already carry a 200.
  if (tooLarge) {
    answer.error = "The server's answer is larger than " + std::to_string(kMostAnswerBytes >> 20) +
                   " MB, more than any list of games needs; it was not read.";
    answer.maybeArrived = true;
  } else if (timedOut) {
    answer.error = host + " did not answer within " + std::to_string(wait.seconds) + " seconds.";
    answer.maybeArrived = true;
  } else if (cancelled) {
    answer.error = "The call to " + host + " was cancelled.";
    answer.maybeArrived = uploaded;
  } else if (answer.status == 200 || (answer.status == 500 && !bytes.isEmpty())) {
    // ok means there is a body to parse, not that the call succeeded: a SOAP fault arrives as a
    // 500 with a body.
    answer.ok = true;
    answer.body = bytes.toStdString();
    answer.error.clear();
  } else if (answer.status >= 300 && answer.status < 400) {
    answer.error = host + " sent the call elsewhere (HTTP " + std::to_string(answer.status) + " to " +
                   reply->header(QNetworkRequest::LocationHeader).toUrl().toString().toStdString() +
                   "): give the account that address.";
  } else if (answer.status != 0) {
    answer.error = host + " answered HTTP " + std::to_string(answer.status) + " " +
                   reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString() + ".";
  } else {
    answer.error = "No answer from " + host + ": " + ErrorText(reply);
    answer.maybeArrived = uploaded;
  }
  delete reply;
  return answer;
}
