// The store's own SMTP sender of boletos: saved with its write-only password, tested by a real
// send, removed. A saved sender counts as tested only after a test passes. The password belongs
// to the server and the user it was typed for: a save that changes either without a new password
// is refused, so the stored password never reaches another server. The texts that become mail
// headers take no line breaks (no header can be slipped in), and the host must be one the
// back-end may connect to. This stand-in reaches no SMTP server: a test answers what the script
// of the store says the server said, and without a script it did not pass.

import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { json, noContent } from "../reply.js";
import { toMailSenderAnswer, type SmtpSecrets, type StubMailSender } from "../billing/mail-sender-records.js";
import { smtpHostProblem } from "../billing/smtp-host.js";
import { staff } from "./billing.js";
import { bodyOf } from "../fields.js";
import { refuseControlCharacters } from "../text-bounds.js";

const MAIL_SENDER_MESSAGES = {
  host: "Informe o servidor SMTP.",
  hostMalformed: "Servidor SMTP inválido: use o nome do servidor, como smtp.exemplo.com.br, ou o seu endereço IP.",
  hostUnreachable: "Servidor SMTP não aceito: o envio não sai para endereços locais, de rede interna ou de metadados.",
  port: "Porta inválida: de 1 a 65535.",
  secure: "Campo secure inválido.",
  username: "Informe o usuário do servidor SMTP.",
  fromEmail: "E-mail do remetente inválido.",
  fromName: "Nome do remetente: até 100 caracteres.",
  noServer: "O servidor SMTP não respondeu: este servidor de testes não se conecta a servidores de e-mail.",
  password: "Informe a senha de aplicativo.",
  passwordForNewServer: "Com outro servidor ou usuário, informe a senha de aplicativo.",
  none: "Nenhum e-mail de envio salvo.",
} as const;

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const MAX_TEXT = 255;

const text = (value: unknown, max = MAX_TEXT) => (typeof value === "string" && value.trim() !== "" && value.length <= max ? value.trim() : null);
// CR and LF end a header line; the other control characters have no place in one either.
function refuseControl(body: Record<string, unknown>, field: string, label: string) {
  const value = body[field];
  if (typeof value === "string") refuseControlCharacters(value, label);
}

function readSender(ctx: RequestContext, stored: (StubMailSender & SmtpSecrets) | undefined): StubMailSender & SmtpSecrets {
  const body = bodyOf(ctx);
  refuseControl(body, "fromName", "Nome do remetente");
  refuseControl(body, "fromEmail", "E-mail do remetente");
  refuseControl(body, "username", "Usuário");
  refuseControl(body, "host", "Servidor SMTP");
  const host = text(body.host);
  if (!host) throw new HttpError(422, MAIL_SENDER_MESSAGES.host);
  const problem = smtpHostProblem(host);
  if (problem === "malformed") throw new HttpError(422, MAIL_SENDER_MESSAGES.hostMalformed);
  if (problem === "unreachable") throw new HttpError(422, MAIL_SENDER_MESSAGES.hostUnreachable);
  const port = body.port;
  if (typeof port !== "number" || !Number.isInteger(port) || port < 1 || port > 65535) throw new HttpError(422, MAIL_SENDER_MESSAGES.port);
  if (typeof body.secure !== "boolean") throw new HttpError(422, MAIL_SENDER_MESSAGES.secure);
  const username = text(body.username);
  if (!username) throw new HttpError(422, MAIL_SENDER_MESSAGES.username);
  const fromEmail = text(body.fromEmail, 77);
  if (!fromEmail || !EMAIL.test(fromEmail)) throw new HttpError(422, MAIL_SENDER_MESSAGES.fromEmail);
  if (typeof body.fromName !== "string" || body.fromName.trim().length > 100) throw new HttpError(422, MAIL_SENDER_MESSAGES.fromName);
  let password: string | null;
  if ("password" in body) {
    if (typeof body.password !== "string" || body.password === "" || body.password.length > MAX_TEXT) throw new HttpError(422, MAIL_SENDER_MESSAGES.password);
    password = body.password;
  } else if (!stored?.password) {
    throw new HttpError(422, MAIL_SENDER_MESSAGES.password);
  } else if (stored.host !== host || stored.username !== username) {
    throw new HttpError(422, MAIL_SENDER_MESSAGES.passwordForNewServer);
  } else {
    password = stored.password;
  }
  return { host, port, secure: body.secure, username, fromEmail, fromName: body.fromName.trim(), password, verifiedAt: null, lastError: null };
}

function storedSender(ctx: RequestContext) {
  return ctx.state.billing.setup.mailSenders.get(ctx.store!.id);
}

function requireSender(ctx: RequestContext) {
  const sender = storedSender(ctx);
  if (!sender) throw new HttpError(404, MAIL_SENDER_MESSAGES.none);
  return sender;
}

function testSender(ctx: RequestContext) {
  const sender = requireSender(ctx);
  const reply = ctx.state.billing.setup.smtpReplies.get(ctx.store!.id) ?? { accepted: false, text: MAIL_SENDER_MESSAGES.noServer };
  if (!reply.accepted) {
    sender.verifiedAt = null;
    sender.lastError = reply.text;
    throw new HttpError(422, reply.text);
  }
  sender.verifiedAt = new Date().toISOString();
  sender.lastError = null;
  return json(toMailSenderAnswer(sender));
}

export const mailSenderRoutes: RouteDefinition[] = [
  { method: "GET", path: "/settings/mail-sender", guards: staff, handler: (ctx) => { const sender = storedSender(ctx); return json({ sender: sender ? toMailSenderAnswer(sender) : null }); } },
  {
    method: "PUT",
    path: "/settings/mail-sender",
    guards: staff,
    handler: (ctx) => {
      const sender = readSender(ctx, storedSender(ctx));
      ctx.state.billing.setup.mailSenders.set(ctx.store!.id, sender);
      return json(toMailSenderAnswer(sender));
    },
  },
  { method: "POST", path: "/settings/mail-sender/test", guards: staff, handler: testSender },
  {
    method: "DELETE",
    path: "/settings/mail-sender",
    guards: staff,
    handler: (ctx) => {
      requireSender(ctx);
      ctx.state.billing.setup.mailSenders.delete(ctx.store!.id);
      return noContent();
    },
  },
];
