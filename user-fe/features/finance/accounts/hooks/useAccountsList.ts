"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { billingApi, type BoletoCharge } from "@/features/billing";
import { financeApi } from "../../api";
import type { FinanceInstallment } from "../../records";
import { chargesByInstallment } from "../../boletos/rules";
import { ACCOUNTS_PER_PAGE, chipQuery } from "../rules";

export interface AccountsListState {
  rows: FinanceInstallment[];
  total: number;
  loading: boolean;
  error: boolean;
  overdueCount: number;
  charges: ReadonlyMap<string, BoletoCharge>;
  chargesLoaded: boolean;
  // Which answer the rows are: the selection belongs to one answer only.
  answerId: number;
}

const EMPTY: AccountsListState = { rows: [], total: 0, loading: true, error: false, overdueCount: 0, charges: new Map(), chargesLoaded: false, answerId: 0 };

// The page's instalments with the store's overdue count and, with billing, the slips of its
// receivable rows. Every load takes a new number; an answer of an older load (another chip,
// party or page) is dropped, so nothing acts on the rows of an old answer.
export function useAccountsList(chip: string, partyId: string, page: number, billing: boolean) {
  const [state, setState] = useState<AccountsListState>(EMPTY);
  const [reloads, setReloads] = useState(0);
  const latest = useRef(0);

  // Not useLatestLoad: the slips are asked by the effect below once the rows have rendered, tied to this load's answer number.
  useEffect(() => {
    const mine = ++latest.current;
    const current = () => mine === latest.current;
    const timer = setTimeout(() => {
      setState((before) => ({ ...before, loading: true, error: false }));
      const query = chipQuery(chip);
      const list = query
        ? financeApi.listInstallments({ ...query, partyId: partyId || undefined, page, perPage: ACCOUNTS_PER_PAGE })
        : Promise.resolve({ data: [] as FinanceInstallment[], total: 0 });
      const overdue = financeApi.listInstallments({ overdue: true, perPage: 1 });
      Promise.all([list, overdue]).then(
        ([answer, overdueAnswer]) => {
          if (!current()) return;
          setState({ rows: answer.data, total: answer.total, loading: false, error: false, overdueCount: overdueAnswer.total, charges: new Map(), chargesLoaded: false, answerId: mine });
        },
        () => {
          if (current()) setState((before) => ({ ...before, rows: [], total: 0, loading: false, error: true, charges: new Map(), chargesLoaded: false, answerId: mine }));
        },
      );
    }, 0);
    return () => clearTimeout(timer);
  }, [chip, partyId, page, billing, reloads]);

  // The slips of the receivable rows are asked for once the rows are on screen: asking in the
  // same turn as the answer would put the request's cost before the rows.
  const { answerId, rows, loading, error, chargesLoaded } = state;
  useEffect(() => {
    if (!billing || loading || error || chargesLoaded || answerId === 0) return;
    const current = () => answerId === latest.current;
    const ids = rows.filter((row) => row.direction === "receivable").map((row) => row.id);
    if (ids.length === 0) {
      setState((before) => (before.answerId === answerId ? { ...before, chargesLoaded: true } : before));
      return;
    }
    billingApi.listCharges(ids).then(
      (charges) => {
        if (current()) setState((before) => (before.answerId === answerId ? { ...before, charges: chargesByInstallment(charges), chargesLoaded: true } : before));
      },
      () => {
        // The rows show without the actions that need the slips' state.
      },
    );
  }, [billing, loading, error, chargesLoaded, answerId, rows]);

  // Leaving the page drops whatever is still on its way.
  useEffect(() => () => void latest.current++, []);

  const reload = useCallback(() => setReloads((count) => count + 1), []);
  return { ...state, reload };
}
