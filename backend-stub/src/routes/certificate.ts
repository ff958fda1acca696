// The company's A1 certificate. The stand-in cannot open a real PKCS#12 file, so a test
// certificate is a small JSON text {subject, cnpj, expiry, password} sent as the .pfx file; the
// server's refusals (unreadable file, wrong password, another company's CNPJ) are those a real
// server gives, each with its own message.

import type { RequestContext } from "../context.js";
import { HttpError } from "../errors.js";
import type { CompanySettingsRecord } from "../records.js";
import { multipartOf } from "../multipart.js";

const CERTIFICATE_FILE_MISSING_MESSAGE = "Envie o arquivo do certificado (.pfx ou .p12).";
const CERTIFICATE_PASSWORD_MISSING_MESSAGE = "Informe a senha do certificado.";
const CERTIFICATE_UNREADABLE_MESSAGE = "Não foi possível ler o certificado. Confira o arquivo.";
const CERTIFICATE_WRONG_PASSWORD_MESSAGE = "Senha do certificado incorreta.";
const CERTIFICATE_OTHER_CNPJ_MESSAGE = "O CNPJ do certificado é diferente do CNPJ da empresa.";

const DAY_MS = 24 * 60 * 60 * 1000;

interface TestCertificate {
  subject: string;
  cnpj: string;
  expiry: string;
  password: string;
}

function readTestCertificate(bytes: Buffer): TestCertificate {
  try {
    const parsed = JSON.parse(bytes.toString("utf8")) as Partial<TestCertificate>;
    if ([parsed.subject, parsed.cnpj, parsed.expiry, parsed.password].every((field) => typeof field === "string") && /^\d{4}-\d{2}-\d{2}$/.test(parsed.expiry!)) {
      return parsed as TestCertificate;
    }
  } catch {
    // Falls through to the refusal below.
  }
  throw new HttpError(422, CERTIFICATE_UNREADABLE_MESSAGE);
}

export async function installCertificate(ctx: RequestContext, company: CompanySettingsRecord, today: Date): Promise<void> {
  const form = await multipartOf(ctx, CERTIFICATE_FILE_MISSING_MESSAGE);
  const file = form.get("file");
  if (!(file instanceof Blob) || file.size === 0 || !/\.(pfx|p12)$/i.test((file as File).name ?? "")) throw new HttpError(422, CERTIFICATE_FILE_MISSING_MESSAGE);
  const password = form.get("password");
  if (typeof password !== "string" || password === "") throw new HttpError(422, CERTIFICATE_PASSWORD_MISSING_MESSAGE);
  const certificate = readTestCertificate(Buffer.from(await file.arrayBuffer()));
  if (certificate.password !== password) throw new HttpError(422, CERTIFICATE_WRONG_PASSWORD_MESSAGE);
  if (certificate.cnpj !== company.cnpj) throw new HttpError(422, CERTIFICATE_OTHER_CNPJ_MESSAGE);
  const startOfToday = Date.UTC(today.getUTCFullYear(), today.getUTCMonth(), today.getUTCDate());
  const daysLeft = Math.round((Date.parse(certificate.expiry + "T00:00:00Z") - startOfToday) / DAY_MS);
  Object.assign(company, {
    certificateStatus: daysLeft < 0 ? "expired" : "valid",
    certificateSubject: certificate.subject,
    certificateCnpj: certificate.cnpj,
    certificateExpiry: certificate.expiry,
    certificateDaysLeft: daysLeft,
  });
}

export function removeCertificate(company: CompanySettingsRecord): void {
  Object.assign(company, { certificateStatus: "missing", certificateSubject: null, certificateCnpj: null, certificateExpiry: null, certificateDaysLeft: null });
}
