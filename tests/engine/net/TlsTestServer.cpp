/*
 * Creates certificates for HTTPS tests on the local machine and runs a server that uses them.
 * TestPki makes an authority, signs a server certificate with it and writes PEM files;
 * TlsTestServer loads the server's certificate and key from these, so the TestPki must be built
 * first. The authority's file lets a client verify the server. Requests are served from a separate
 * thread, which the destructor stops and joins.
 */
#include "TlsTestServer.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace nettest {
namespace {

// Owns the key and certificate, and frees them also when Check throws halfway; both free functions
// accept null. It is passed by reference, since a copy would free them twice.
struct Made {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  ~Made() {
    EVP_PKEY_free(key);
    X509_free(cert);
  }
};

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The context names both certificates because values such as "hash" and "keyid" are computed
  // from their keys. The subject's public key must therefore be set before this call.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  Check(ext != nullptr, "extension");
  // The certificate takes a copy of the extension, so this one is still ours to free. -1 appends
  // it.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// issuer == nullptr makes a self-signed authority.
void MakeCert(Made& out, const std::string& cn, const Made* issuer) {
  out.key = EVP_EC_gen("P-256");
  Check(out.key != nullptr, "key");
  out.cert = X509_new();
  // The field counts from zero: 2 means version 3, which extensions require.
  X509_set_version(out.cert, 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // Clearing the top bit keeps the serial number positive within its 16 bytes.
  serial[0] &= 0x7F;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(out.cert));
  BN_free(bn);
  // Valid from an hour ago until a day from now, so a certificate is never too new for a slightly
  // different clock.
  X509_gmtime_adj(X509_getm_notBefore(out.cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(out.cert), 86400);
  X509_set_pubkey(out.cert, out.key);
  X509_NAME* name = X509_get_subject_name(out.cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
  // For an authority the issuer is the certificate itself, so its subject name must be filled in
  // before it is copied as the issuer's.
  X509* issuerCert = issuer ? issuer->cert : out.cert;
  X509_set_issuer_name(out.cert, X509_get_subject_name(issuerCert));
  AddExt(out.cert, issuerCert, NID_subject_key_identifier, "hash");
  if (!issuer) {
    AddExt(out.cert, issuerCert, NID_basic_constraints, "critical,CA:TRUE");
    AddExt(out.cert, issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    // Taken from the issuer's subject key identifier, so the authority must be complete before it
    // signs others.
    AddExt(out.cert, issuerCert, NID_authority_key_identifier, "keyid:always");
    AddExt(out.cert, issuerCert, NID_basic_constraints, "critical,CA:FALSE");
    AddExt(out.cert, issuerCert, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExt(out.cert, issuerCert, NID_ext_key_usage, "serverAuth");
    // Clients compare the host they connect to with these entries, so both the address and the
    // name work.
    AddExt(out.cert, issuerCert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  }
  // Comes last because the signature covers all fields above; a later change would invalidate it.
  // The call returns the signature's size, or 0 on failure.
  Check(X509_sign(out.cert, issuer ? issuer->key : out.key, EVP_sha256()) > 0, "sign");
}

std::string Pem(X509* cert) {
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(b, cert);
  char* p = nullptr;
  // p points into the BIO's own memory, so the text is copied before the BIO is freed.
  long n = BIO_get_mem_data(b, &p);
  std::string s(p, static_cast<std::size_t>(n));
  BIO_free(b);
  return s;
}

std::string Pem(EVP_PKEY* key) {
  BIO* b = BIO_new(BIO_s_mem());
  // Without a cipher the key is written unencrypted, so the server needs no password to load it.
  PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr);
  char* p = nullptr;
  long n = BIO_get_mem_data(b, &p);
  std::string s(p, static_cast<std::size_t>(n));
  BIO_free(b);
  return s;
}

void Write(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace

TestPki::TestPki(const std::filesystem::path& dir, const std::string& name) {
  std::filesystem::create_directories(dir);
  Made ca, server;
  MakeCert(ca, name + " Test Authority", nullptr);
  MakeCert(server, "127.0.0.1", &ca);
  caFile = dir / (name + "-ca.pem");
  serverCertFile = dir / (name + "-server.pem");
  serverKeyFile = dir / (name + "-server.key");
  Write(caFile, Pem(ca.cert));
  Write(serverCertFile, Pem(server.cert));
  Write(serverKeyFile, Pem(server.key));
}

TlsTestServer::TlsTestServer(const TestPki& pki)
    : server_(std::make_unique<httplib::SSLServer>(pki.serverCertFile.c_str(), pki.serverKeyFile.c_str())) {
  auto& s = *server_;
  s.set_tcp_nodelay(true);  // no Nagle delay on small replies
  s.set_keep_alive_max_count(100000);
  s.set_keep_alive_timeout(1);  // idle connections must not hold up the stop
  s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_header("X-Got-Type", req.get_header_value("Content-Type"));
    res.set_content("echo:" + req.body, "text/plain");
  });
  s.Get("/bytes", [](const httplib::Request& req, httplib::Response& res) {
    std::size_t n = req.has_param("n") ? std::stoul(req.get_param_value("n")) : 0;
    std::string body(n, '\0');
    // 251 is prime, so the pattern does not line up with blocks of 256 bytes: byte 256 is 5, not
    // 0, and a lost or swapped block shows.
    for (std::size_t i = 0; i < n; ++i) body[i] = static_cast<char>(i % 251);
    res.set_content(body, "application/octet-stream");
  });
  s.Get("/status/403", [](const httplib::Request&, httplib::Response& res) {
    res.status = 403;
    res.set_content("<Error><Code>AccessDenied</Code><Expires>2020-01-01T00:00:00Z</Expires></Error>",
                    "application/xml");
  });
  s.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
    int ms = req.has_param("ms") ? std::stoi(req.get_param_value("ms")) : 3000;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Sleeps in short steps and watches running_, so a long wait ends within about 20 ms of
    // shutdown.
    while (running_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    res.set_content("late", "text/plain");
  });
  s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/bytes?n=10"); });
  // On failure here or in binding, no thread is started and port_ tells of no usable port.
  if (!s.is_valid()) return;
  // Binding before the thread starts means the port is known once the constructor returns.
  port_ = s.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() is ignored until the listen loop runs: a test suite that ends at
  // once would otherwise wait on the accept for good.
  for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TlsTestServer::~TlsTestServer() {
  // Cleared first, so that a waiting /slow request returns and does not hold up the join.
  running_ = false;
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace nettest
