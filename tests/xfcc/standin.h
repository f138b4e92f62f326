// A stand-in Xfcc server on 127.0.0.1 for the tests: it answers each POST
// from a script of answers, and checks each request as a real server would:
// the path, the content type, the SOAPAction of a known operation, a SOAP
// envelope whose operation is the SOAPAction's, and the account's user name
// and password. A request that fails a check gets a fault and is recorded
// with the reason. It runs in the event loop of the thread that made it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <map>
#include <string>
#include <vector>

class QTcpSocket;

class StandInServer : public QObject {
 public:
  struct Reply {
    enum Kind { kXml, kNever, kHuge } kind = kXml;
    int status = 200;
    QByteArray body;
  };
  struct Request {
    std::string operation;                     // from the SOAPAction
    std::map<std::string, std::string> fields;  // the operation's fields, by name
    std::string fault;                          // why the request was refused; "" when it passed
  };

  StandInServer(std::string user, std::string password);
  ~StandInServer() override;

  quint16 Port() const { return server_.serverPort(); }
  std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(Port()) + "/xfcc"; }
  void Script(const Reply& a) { answers_.push_back(a); }
  void AnswerXml(const QByteArray& xml, int status = 200) { answers_.push_back({Reply::kXml, status, xml}); }
  const std::vector<Request>& Requests() const { return requests_; }

 private:
  void Serve(QTcpSocket* socket);
  QTcpServer server_;
  std::string user_, password_;
  std::vector<Reply> answers_;
  std::vector<Request> requests_;
  std::map<QTcpSocket*, QByteArray> read_;
};

// The recorded XML of tests/data/xfcc.
QByteArray RecordedXml(const char* name);
