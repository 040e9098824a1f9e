"""A throwaway RFC 3161 time-stamp server on 127.0.0.1, for signing tests.

Usage: tsa.py KEYS WORK [--fail]

Answers each POSTed time-stamp query with `openssl ts -reply`, signed by the TSA
certificate that make_certificate.sh made in KEYS, its serial numbers kept in WORK.
With --fail it answers every query with HTTP 500, as a server that is down does.
It listens on a port of the system's choice, and once it does, writes its URL as
one line on stdout, for the test that started it to read; it runs until it is stopped.
"""

import http.server
import os
import subprocess
import sys


def make_handler(keys, work, fail):
    class TimeStamps(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            if fail:
                self.send_error(500)
                return
            reply = subprocess.run(
                ["openssl", "ts", "-reply", "-config", os.path.join(keys, "tsa.cnf"),
                 "-queryfile", "/dev/stdin", "-signer", os.path.join(keys, "tsa.pem"),
                 "-inkey", os.path.join(keys, "tsa.key"), "-chain", os.path.join(keys, "tsa-ca.pem"),
                 "-out", "/dev/stdout"],
                input=query, capture_output=True, cwd=work, check=False)
            if reply.returncode != 0:
                self.send_error(500, reply.stderr.decode(errors="replace").strip().splitlines()[-1])
                return
            self.send_response(200)
            self.send_header("Content-Type", "application/timestamp-reply")
            self.send_header("Content-Length", str(len(reply.stdout)))
            self.end_headers()
            self.wfile.write(reply.stdout)

        def log_message(self, *args):
            pass  # the test's log holds what the signer says, not each request

    return TimeStamps


def main():
    keys, work = sys.argv[1], sys.argv[2]
    fail = sys.argv[3:] == ["--fail"]
    server = http.server.HTTPServer(("127.0.0.1", 0), make_handler(keys, work, fail))
    print(f"http://127.0.0.1:{server.server_port}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
