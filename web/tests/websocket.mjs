// The little of a WebSocket client the tests need to talk to Firefox's WebDriver BiDi: text
// messages both ways, pings answered. Node 20 has no WebSocket of its own.
import { randomBytes } from "node:crypto";
import { connect } from "node:net";

export class WebSocketClient {
  // Connects to ws://HOST:PORT/PATH; answers once the server agreed to the upgrade.
  static open(url) {
    const { hostname, port, pathname } = new URL(url);
    return new Promise((resolve, reject) => {
      const socket = connect(Number(port), hostname);
      const key = randomBytes(16).toString("base64");
      socket.once("error", reject);
      socket.once("connect", () => socket.write(
        `GET ${pathname} HTTP/1.1\r\nHost: ${hostname}:${port}\r\nUpgrade: websocket\r\n` +
        `Connection: Upgrade\r\nSec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`));
      let head = Buffer.alloc(0);
      const onHead = (chunk) => {
        head = Buffer.concat([head, chunk]);
        const end = head.indexOf("\r\n\r\n");
        if (end < 0) return;
        socket.off("data", onHead);
        const status = head.subarray(0, head.indexOf("\r\n")).toString();
        if (!/^HTTP\/1\.1 101/.test(status)) return reject(new Error(`no WebSocket at ${url}: ${status}`));
        resolve(new WebSocketClient(socket, head.subarray(end + 4)));
      };
      socket.on("data", onHead);
    });
  }

  constructor(socket, rest) {
    this.socket = socket;
    this.onmessage = () => {};
    this.onclose = () => {};
    this.buffer = Buffer.alloc(0);
    this.fragments = [];
    socket.on("data", (chunk) => this.receive(chunk));
    socket.on("close", () => this.onclose());
    socket.on("error", () => {});
    if (rest.length) this.receive(rest);
  }

  send(text) { this.frame(0x1, Buffer.from(text, "utf8")); }

  close() { this.socket.destroy(); }

  // A client's frames are masked (RFC 6455 5.3).
  frame(opcode, payload) {
    const length = payload.length;
    const head = length < 126 ? Buffer.from([0x80 | opcode, 0x80 | length])
      : length < 65536 ? Buffer.from([0x80 | opcode, 0x80 | 126, length >> 8, length & 255])
      : Buffer.concat([Buffer.from([0x80 | opcode, 0x80 | 127]), bigEndian64(length)]);
    const mask = randomBytes(4);
    const masked = Buffer.alloc(length);
    for (let i = 0; i < length; ++i) masked[i] = payload[i] ^ mask[i & 3];
    this.socket.write(Buffer.concat([head, mask, masked]));
  }

  receive(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk]);
    for (;;) {
      if (this.buffer.length < 2) return;
      const fin = this.buffer[0] & 0x80, opcode = this.buffer[0] & 0x0f;
      let length = this.buffer[1] & 0x7f, start = 2;
      if (length === 126) {
        if (this.buffer.length < 4) return;
        length = this.buffer.readUInt16BE(2);
        start = 4;
      } else if (length === 127) {
        if (this.buffer.length < 10) return;
        length = Number(this.buffer.readBigUInt64BE(2));
        start = 10;
      }
      if (this.buffer.length < start + length) return;
      const payload = this.buffer.subarray(start, start + length);
      this.buffer = this.buffer.subarray(start + length);
      if (opcode === 0x9) this.frame(0xa, payload);
      else if (opcode === 0x8) this.close();
      else if (opcode === 0x1 || opcode === 0x0) {
        this.fragments.push(Buffer.from(payload));
        if (fin) {
          const text = Buffer.concat(this.fragments).toString("utf8");
          this.fragments = [];
          this.onmessage(text);
        }
      }
    }
  }
}

function bigEndian64(value) {
  const bytes = Buffer.alloc(8);
  bytes.writeBigUInt64BE(BigInt(value));
  return bytes;
}
