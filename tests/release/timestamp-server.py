#!/usr/bin/env python3
"""An RFC 3161 time-stamp server on 127.0.0.1 for the release checks: each POSTed request is
answered by `openssl ts -reply` with the test TSA's key and certificate.

    timestamp-server.py CONFIG PORT_FILE

CONFIG is an openssl configuration with a [tsa] section (signer_cert, signer_key, serial, ...).
The server listens on a free port, writes its number into PORT_FILE and serves until it is
terminated.
"""
import http.server
import subprocess
import sys
import tempfile


class TimeStampHandler(http.server.BaseHTTPRequestHandler):
    config = ""

    def do_POST(self):  # pylint: disable=invalid-name
        query = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        with tempfile.NamedTemporaryFile(suffix=".tsq") as query_file:
            query_file.write(query)
            query_file.flush()
            reply = subprocess.run(
                ["openssl", "ts", "-reply", "-config", self.config, "-queryfile", query_file.name,
                 "-out", "/dev/stdout"],
                capture_output=True, check=False)
        if reply.returncode != 0 or not reply.stdout:
            sys.stderr.write(reply.stderr.decode(errors="replace"))
            self.send_error(500, "openssl ts -reply failed")
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply.stdout)))
        self.end_headers()
        self.wfile.write(reply.stdout)

    def log_message(self, format, *args):  # pylint: disable=redefined-builtin
        pass


def main():
    TimeStampHandler.config = sys.argv[1]
    server = http.server.HTTPServer(("127.0.0.1", 0), TimeStampHandler)
    with open(sys.argv[2], "w", encoding="ascii") as port_file:
        port_file.write(f"{server.server_address[1]}\n")
    server.serve_forever()


if __name__ == "__main__":
    main()
