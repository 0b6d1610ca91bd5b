#!/usr/bin/python3
"""Local field-strength calculator for the tests: the first path segment
chooses the reply. Prints the port, then the path of every request.
With --tls CERT KEY it serves HTTPS with that (self-signed) certificate."""
import argparse
import http.server
import socketserver
import ssl
import sys
import time

REPLIES = {
    "ok": (200, b'{"result":[{"totalintensity":52000}]}'),
    "empty": (200, b'{"result":[]}'),
    "string": (200, b'{"result":[{"totalintensity":"52000"}]}'),
    "nonjson": (200, b"<html>busy</html>"),
    "missing": (404, b"not here"),
    "big": (200, b'{"result":[{"totalintensity":52000, "pad":"' + b"x" * 200000 + b'"}]}'),
}


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        print("PATH " + self.path, flush=True)
        mode = self.path.split("/")[1]
        if mode == "stall":
            time.sleep(30)
            return
        if mode == "redirect":
            self.send_response(302)
            port = self.server.server_address[1]
            self.send_header("Location", "http://127.0.0.1:%d/ok/x" % port)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if mode == "chunked":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for part in (b'{"result":[{"tot', b'alintensity":5', b"2000}]}"):
                self.wfile.write(b"%x\r\n%s\r\n" % (len(part), part))
                self.wfile.flush()
                time.sleep(0.05)
            self.wfile.write(b"0\r\n\r\n")
            return
        code, body = REPLIES.get(mode, (500, b""))
        self.send_response(code)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"), help="serve HTTPS with this certificate")
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*args.tls)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    # Ends with the test: its end of stdin closes.
    import threading
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()


main()
