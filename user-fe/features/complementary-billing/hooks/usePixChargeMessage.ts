"use client";

import { useCallback, useEffect, useState } from "react";
import { billingApi, buildChargeMessage, publicBoletoUrl, BoletoStatus } from "@/features/billing";

export interface PixShare {
  token: string;
  customerName: string | null;
  phone: string | null;
}

export interface PixChargeMessage {
  message: string | null;
  // Why no message can exist: without a public site address there is no link to send.
  problem: string | null;
  // The public page could not be read: the message (made from it) does not exist yet.
  readFailed: boolean;
  // Reads the public page again after a failed read.
  retry: () => void;
}

// The WhatsApp message of a Pix charge: made only from the public page's record as the customer
// will read it, so it exists only once that page was read; a failed read leaves no message.
export function usePixChargeMessage(share: PixShare | undefined, description: string): PixChargeMessage {
  const [message, setMessage] = useState<string | null>(null);
  const [readFailed, setReadFailed] = useState(false);
  const [attempt, setAttempt] = useState(0);
  const problem = share ? publicBoletoUrl(share.token).problem : null;
  useEffect(() => {
    setMessage(null);
    setReadFailed(false);
    if (!share) return;
    const link = publicBoletoUrl(share.token);
    if (link.url === null) return;
    const url = link.url;
    let wanted = true;
    billingApi.getPublicBoletoLink(share.token).then(
      (record) => {
        if (!wanted) return;
        const open = record.items.filter((item) => item.status === BoletoStatus.REGISTERED);
        setMessage(
          buildChargeMessage({
            customerName: share.customerName,
            storeName: null,
            description,
            items: open.map(({ number, amount, dueDate }) => ({ number, amount, dueDate })),
            link: url,
            pix: { copiaECola: open.length === 1 ? open[0]!.pixCopiaECola : null },
          }),
        );
      },
      () => wanted && setReadFailed(true),
    );
    return () => {
      wanted = false;
    };
  }, [share, description, attempt]);
  const retry = useCallback(() => setAttempt((count) => count + 1), []);
  return { message, problem, readFailed, retry };
}
