// One SOAP call over HTTP: a POST of an XML body with its SOAPAction, over
// TLS with the system's certificates, within a time limit, its answer at
// most kMostAnswerBytes. The call runs its own event loop, so the window
// keeps answering while it waits; the caller may cancel it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

constexpr int kSoapSeconds = 30;
constexpr std::size_t kMostAnswerBytes = std::size_t{8} << 20;

struct SoapAnswer {
  bool ok = false;     // an answer came whose body is to be read (HTTP 200, or a fault's 500)
  int status = 0;      // the HTTP status; 0 when none came
  std::string body;    // the answer's bytes
  std::string error;   // why there is no answer to read, for a person
  // The request may have reached the server though no answer came (the
  // time limit, a cancel or a broken connection after it was sent).
  bool maybeArrived = false;
};

// Why an endpoint is not called: not https:// (http:// only on the
// loopback address), or no address at all. "" when it may be.
std::string EndpointRefusal(const std::string& endpoint);

struct SoapWait {
  int seconds = kSoapSeconds;
  // Called now and then while the call runs; true cancels it.
  std::function<bool()> cancelled;
};

// Posts body to endpoint with the SOAPAction header action. Needs no
// window; makes the application object for the call when there is none.
SoapAnswer PostSoap(const std::string& endpoint, const std::string& action, const std::string& body,
                    const SoapWait& wait = {});
