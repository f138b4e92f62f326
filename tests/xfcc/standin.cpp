/*
 * Collects the bytes of each connection until a whole HTTP request is there, checks it, records it
 * and writes at most one reply. Serve() does this work, called again for each batch of bytes that
 * arrives, with the partial requests held in read_. The checks run from the request line inwards
 * to the account, and the first that fails sets the fault. A request that passes takes the oldest
 * scripted answer, while a refused one gets a fault and leaves the script as it was.
 */
#include "standin.h"

#include <QFile>
#include <QTcpSocket>

#include "xml.h"

namespace {

// The opening quote belongs to the prefix because the header's value is itself quoted; the
// operation name lies between the last slash and the closing quote.
const char kActionPrefix[] = "\"http://www.bennedik.com/webservices/XfccBasic/";

// The reason can quote parts of the request, such as its SOAPAction, so it is escaped to keep the
// fault well-formed.
QByteArray FaultXml(const std::string& why) {
  return QByteArray("<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                    "<soap:Body><soap:Fault><faultcode>soap:Client</faultcode><faultstring>stand-in: ") +
         QByteArray::fromStdString(xml::Escaped(why)) + "</faultstring></soap:Fault></soap:Body></soap:Envelope>";
}

}  // namespace

QByteArray RecordedXml(const char* name) {
  // PAWNPOST_GAMES must be a string literal, as it is joined to "/xfcc/" at compile time.
  QFile f(QString(PAWNPOST_GAMES "/xfcc/") + name);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

StandInServer::StandInServer(std::string user, std::string password)
    : user_(std::move(user)), password_(std::move(password)) {
  // Port 0 lets the system choose a free port, which Port() then reads back, so two runs at once
  // do not collide.
  server_.listen(QHostAddress::LocalHost, 0);
  QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
    // One signal can stand for several waiting connections, hence the loop.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

StandInServer::~StandInServer() { server_.close(); }

void StandInServer::Serve(QTcpSocket* socket) {
  // A reference into the map, made empty at the socket's first bytes and kept between calls.
  QByteArray& bytes = read_[socket];
  bytes += socket->readAll();
  const int headEnd = bytes.indexOf("\r\n\r\n");
  if (headEnd < 0) return;
  const QList<QByteArray> lines = bytes.left(headEnd).split('\n');
  std::map<std::string, std::string> headers;
  for (int i = 1; i < lines.size(); ++i) {
    const int colon = lines[i].indexOf(':');
    if (colon > 0)
      headers[lines[i].left(colon).trimmed().toLower().toStdString()] = lines[i].mid(colon + 1).trimmed().toStdString();
  }
  const int length = std::atoi(headers["content-length"].c_str());
  // The 4 is the blank line's length: with headEnd at 200 and a length of 500, nothing happens
  // before 704 bytes are there.
  if (bytes.size() < headEnd + 4 + length) return;
  const QByteArray body = bytes.mid(headEnd + 4, length);
  // This ends the life of the reference bytes, so the body is copied out first.
  read_.erase(socket);

  Request r;
  const std::string action = headers["soapaction"];
  const std::string start = lines[0].trimmed().toStdString();
  if (start != "POST /xfcc HTTP/1.1") r.fault = "request line " + start;
  else if (headers["content-type"] != "text/xml; charset=utf-8") r.fault = "content type " + headers["content-type"];
  else if (action.rfind(kActionPrefix, 0) != 0 || action.back() != '"') r.fault = "SOAPAction " + action;
  if (r.fault.empty()) {
    // sizeof counts the closing zero, so it equals the prefix plus one. For GetMyGames the size is
    // prefix + 10 + 1, and the subtraction leaves 10, without the closing quote.
    r.operation = action.substr(sizeof kActionPrefix - 1, action.size() - sizeof kActionPrefix);
    xml::Element root;
    std::string reason;
    const xml::Element* op = nullptr;
    if (!xml::Read(body.toStdString(), root, reason)) r.fault = reason;
    else if (root.name != "Envelope" || root.Child("Body") == nullptr) r.fault = "no envelope";
    else if ((op = root.Child("Body")->Child(r.operation)) == nullptr) r.fault = "no " + r.operation + " in the body";
    if (op != nullptr) {
      for (const xml::Element& field : op->children) r.fields[field.name] = field.text;
      const std::vector<const char*> names =
          r.operation == "GetMyGames"
              ? std::vector<const char*>{"username", "password"}
              : std::vector<const char*>{"username", "password", "gameId", "resign", "acceptDraw", "movecount",
                                         "myMove", "offerDraw", "claimDraw", "myMessage"};
      if (r.operation != "GetMyGames" && r.operation != "MakeAMove") r.fault = "unknown operation " + r.operation;
      else if (op->children.size() != names.size()) r.fault = "fields of " + r.operation;
      // The count was compared first, so children[i] exists here; the fields must also come in
      // this order.
      for (std::size_t i = 0; r.fault.empty() && i < names.size(); ++i) {
        if (op->children[i].name != names[i]) r.fault = std::string("field ") + names[i];
      }
      if (r.fault.empty() && (r.fields["username"] != user_ || r.fields["password"] != password_))
        r.fault = "AuthenticationFailed";
    }
  }
  // Recorded before the reply is chosen, so a request left unanswered counts in Requests() too.
  requests_.push_back(r);

  Reply a;
  if (!r.fault.empty()) {
    a = {Reply::kXml, 500, FaultXml(r.fault)};
  } else if (!answers_.empty()) {
    a = answers_.front();
    answers_.erase(answers_.begin());
  } else {
    a = {Reply::kXml, 500, FaultXml("no answer scripted")};
  }
  if (a.kind == Reply::kNever) return;  // the socket stays open, silent
  QByteArray reply = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Internal Server Error") +
                     "\r\nContent-Type: text/xml; charset=utf-8\r\n";
  // A huge answer says not how long it is: the client finds out as it reads.
  if (a.kind == Reply::kHuge) a.body = "<?xml version=\"1.0\"?>" + QByteArray(20 << 20, ' ');
  else reply += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
  reply += "Connection: close\r\n\r\n";
  socket->write(reply);
  socket->write(a.body);
  // Pending bytes are still sent before the close, which marks the end of an answer that gave no
  // length.
  socket->disconnectFromHost();
}
