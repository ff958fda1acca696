// The harness's end of the line to the page loader: a loopback TCP server that takes the loader's
// one connection and speaks JSON lines. `ask` sends a message with a fresh id and waits, within a
// limit, for the loader's message with the same id; a loader that never answers gives the
// fallback, so a page request fails instead of the test run hanging.

import { once } from "node:events";
import { randomBytes } from "node:crypto";
import { createServer } from "node:net";
import { scaled } from "../../e2e/lib/limits.mjs";

// Generous for a busy machine: the limit is a way out, not a measure, stretched by the run's factor.
const ANSWER_MS = scaled(60_000);
// The loader's messages that answer an `ask` (its own operations number themselves apart).
const ANSWERS = new Set(["response", "navigation-decision", "new-window-decision", "save-dialog-answered"]);

export function withLimit(promise, ms, what) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`gave up after ${ms / 1000} s waiting for ${what}`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

// Answers what `condition` answers once it is truthy, looking again every 50 ms, within `ms`.
export async function waitUntil(condition, ms) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = condition();
    if (value) return value;
    if (Date.now() >= deadline) throw new Error(`gave up after ${ms / 1000} s`);
    await new Promise((resolveLater) => setTimeout(resolveLater, 50));
  }
}

// `onOperation(message)` receives each of the loader's messages that answers no `ask`.
export async function listenForLoader({ onOperation, log }) {
  const server = createServer();
  server.listen(0, "127.0.0.1");
  await once(server, "listening");
  const waiting = new Map();
  let socket = null;
  let nextId = 0;

  function take(line) {
    let message;
    try {
      message = JSON.parse(line);
    } catch {
      log(`harness: the loader sent what is not JSON: ${line.slice(0, 200)}`);
      return;
    }
    if (ANSWERS.has(message.op)) {
      const answered = waiting.get(message.id);
      waiting.delete(message.id);
      answered?.(message);
      return;
    }
    Promise.resolve(onOperation(message)).catch((error) => log(`harness: ${message.op} failed: ${error.message}`));
  }

  // The loader is the connection whose first line is a hello with this run's token; any other
  // connection to the port is dropped, so no other local process speaks for the shell.
  const token = randomBytes(16).toString("hex");
  const connected = new Promise((resolveConnected) => {
    server.on("connection", (taken) => {
      if (socket) return taken.destroy();
      taken.setEncoding("utf8");
      taken.on("error", () => {});
      let buffer = "";
      let adopted = false;
      taken.on("data", (chunk) => {
        buffer += chunk;
        for (let end = buffer.indexOf("\n"); end >= 0; end = buffer.indexOf("\n")) {
          const line = buffer.slice(0, end);
          buffer = buffer.slice(end + 1);
          if (adopted) {
            take(line);
            continue;
          }
          const hello = (() => {
            try {
              return JSON.parse(line);
            } catch {
              return null;
            }
          })();
          if (socket || hello?.op !== "hello" || hello.token !== token) return taken.destroy();
          adopted = true;
          socket = taken;
          take(line);
          resolveConnected();
        }
      });
    });
  });

  const send = (message) => {
    if (socket && !socket.destroyed) socket.write(JSON.stringify(message) + "\n");
  };

  function ask(message, fallback, limitMs = ANSWER_MS) {
    const id = ++nextId;
    const answered = new Promise((resolveAnswer) => waiting.set(id, resolveAnswer));
    send({ ...message, id });
    return withLimit(answered, limitMs, `the shell's answer to ${message.ev} ${message.url ?? ""}`).then(
      // Still waiting when the harness closed: the fallback, marked as never answered.
      (answer) => answer ?? { ...fallback, closed: true },
      (error) => {
        waiting.delete(id);
        log(`harness: ${error.message}`);
        return fallback;
      },
    );
  }

  function close() {
    socket?.destroy();
    // Whatever still waits for the shell will never hear from it.
    for (const resolveAnswer of waiting.values()) resolveAnswer(null);
    waiting.clear();
    server.close();
  }

  return { port: server.address().port, token, connected, send, ask, close };
}
