import { formatNfceNumber, formatNfceSeries } from "@/shared/sales";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui";
import type { CompanySettings } from "../api";
import { NUMBERING_TEXTS as T } from "../fiscal-texts";

function NumberingCard({ title, next, series, environment }: { title: string; next: string; series: string; environment: string }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{title}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-1 text-sm">
        <p>
          {T.next}: <span className="font-mono">{next}</span>
        </p>
        <p>
          {T.series}: <span className="font-mono">{series}</span>
        </p>
        <p className="text-muted">{`${T.environment} ${environment}`}</p>
      </CardContent>
    </Card>
  );
}

export function NumberingCards({ company, nfceOn, nfseOn }: { company: CompanySettings; nfceOn: boolean; nfseOn: boolean }) {
  return (
    <div className="grid gap-4 md:grid-cols-2">
      {nfceOn && (
        <NumberingCard
          title={T.nfceTitle}
          next={formatNfceNumber(company.nfceNumber)}
          series={formatNfceSeries(company.nfceSeries ?? 1)}
          environment={company.nfceEnvironment === "producao" ? T.production : T.nfceHomologation}
        />
      )}
      {nfseOn && (
        <NumberingCard
          title={T.nfseTitle}
          next={String(company.nfseNextNumber ?? 1)}
          series={company.nfseSeries || "1"}
          environment={company.nfseEnvironment === "producao" ? T.production : T.nfseHomologation}
        />
      )}
    </div>
  );
}
