// The line between the computer and the server, on the port the interface's export calls: a TCP
// relay to the stand-in that a test can turn into a link that accepts and never answers (a
// proxy whose far side is gone), or one that delivers a sale to the server and loses its answer.
//
// Modes:
// - "forward": bytes go both ways unchanged;
// - "hold-sale-answers": as forward, but once a connection carried POST /sales, nothing more of
//   the server's reaches the computer on it (the server records the sale, its answer never comes);
// - "dead": every new connection is accepted, read and never answered. Each is remembered with
//   its first request line and when the computer gave up on it.

import net from "node:net";

const LOOPBACK = "127.0.0.1";
const SALE_POST = /^POST \/api\/v1\/sales[ ?]/;

export async function startLink(port, targetPort) {
  let mode = "forward";
  const sockets = new Set();
  const held = [];
  const track = (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
    socket.on("error", () => {});
  };

  const server = net.createServer((client) => {
    track(client);
    if (mode === "dead") {
      const entry = { line: "", openedAt: Date.now(), closedAt: null };
      held.push(entry);
      client.on("data", (chunk) => {
        if (entry.line === "") entry.line = chunk.toString("latin1").split("\r\n")[0];
      });
      client.on("close", () => (entry.closedAt = Date.now()));
      return;
    }
    const upstream = net.connect(targetPort, LOOPBACK);
    track(upstream);
    let swallowing = false;
    client.on("data", (chunk) => {
      if (mode === "hold-sale-answers" && SALE_POST.test(chunk.toString("latin1"))) swallowing = true;
      upstream.write(chunk);
    });
    upstream.on("data", (chunk) => {
      if (!swallowing) client.write(chunk);
    });
    upstream.on("close", () => {
      if (!swallowing) client.destroy();
    });
    client.on("close", () => upstream.destroy());
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, LOOPBACK, resolve);
  });

  return {
    // Connections already open are cut, so the new mode holds for everything sent from now on.
    setMode(next) {
      mode = next;
      for (const socket of [...sockets]) socket.destroy();
    },
    // What reached the dead link: { line, openedAt, closedAt }.
    held: () => held.map((entry) => ({ ...entry })),
    close() {
      for (const socket of [...sockets]) socket.destroy();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}
