export function ImportCounters({ counters }: { counters: readonly { label: string; value: number }[] }) {
  return (
    <dl className="grid grid-cols-2 gap-3 sm:grid-cols-4">
      {counters.map((counter) => (
        <div key={counter.label} className="rounded-md border border-border p-3">
          <dt className="text-xs text-muted">{counter.label}</dt>
          <dd className="text-xl font-semibold tabular-nums">{counter.value.toLocaleString("pt-BR")}</dd>
        </div>
      ))}
    </dl>
  );
}
